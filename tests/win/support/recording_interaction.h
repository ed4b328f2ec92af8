// The interactive seam as a recorder: the message boxes shown, the folders
// opened, the pauses, and folder-browser answers handed out in order.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/ui.h"

namespace support {

struct Message {
  std::string text, title;
  platform::ui::Icon icon;
};

class RecordingInteraction : public platform::ui::Interaction {
 public:
  std::vector<Message> messages;
  std::function<void(const Message&)> onMessage;  // runs while the "box" is up
  std::vector<std::string> opened;
  std::vector<unsigned> pauses;
  std::vector<std::string> browseTitles;
  std::vector<std::string> folderAnswers;  // handed out in order; empty = cancelled

  void ShowMessage(const std::string& text, const std::string& title, platform::ui::Icon icon) override {
    messages.push_back({text, title, icon});
    if (onMessage) onMessage(messages.back());
  }
  std::string ChooseFolder(const std::string& title) override {
    browseTitles.push_back(title);
    if (folderAnswers.empty()) return std::string();
    std::string answer = folderAnswers.front();
    folderAnswers.erase(folderAnswers.begin());
    return answer;
  }
  void OpenFolder(const std::string& path) override { opened.push_back(path); }
  void Pause(unsigned ms) override { pauses.push_back(ms); }
};

}  // namespace support
