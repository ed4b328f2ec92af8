// The control surface in memory, the one double of every test that hands an
// operation a surface: what was written into the boxes, the check boxes'
// states, the current tab, where the focus went, the topmost state and how
// many close requests were posted. What it accepts is its option:
//  - any name (the default), for a caller whose surface is beside the point;
//  - a form's control names, each by its kind (the main window's, for the
//    operations), so that a misspelt name fails the test instead of reading
//    as empty;
//  - only the check boxes in `checked` and the topmost state, each change
//    logged, for a caller that must touch nothing else (the settings).
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/form_types.h"
#include "platform/ui/ui.h"

namespace support {

class FakeSurface : public platform::ui::Surface {
 public:
  static constexpr const char* kMainWindow = "(main window)";

  enum class Accepts {
    Anything,
    FormNames,   // the names of `form`, each by its kind
    CheckBoxes   // the keys of `checked` and the topmost state; all else fails
  };
  struct Options {
    Accepts accepts = Accepts::Anything;
    const platform::ui::form::Window* form = nullptr;       // for FormNames
    std::vector<std::string>* log = nullptr;  // "check NAME on|off", "topmost on|off"
    const char* caller = "the test";          // names the caller of a refused call
  };

  FakeSurface() = default;
  explicit FakeSurface(Options options) : options_(options) {
    if (options_.accepts != Accepts::FormNames || !options_.form) return;
    const platform::ui::form::Window& f = *options_.form;
    for (size_t i = 0; i < f.controlCount; ++i) {
      const platform::ui::form::Kind kind = f.controls[i].kind;
      (kind == platform::ui::form::Kind::Edit ? edits_ : kind == platform::ui::form::Kind::CheckBox ? checks_ : others_)
          .insert(f.controls[i].name);
    }
    others_.insert(f.tabName);
  }

  std::map<std::string, std::string> texts;
  std::map<std::string, bool> checked;
  int tab = 0;
  std::optional<std::string> focus;  // kMainWindow for the window itself
  int closeRequests = 0;
  bool topmost = false;
  int topmostCalls = 0;

  std::string Text(platform::ui::Name control) override {
    return Refused("Text", control) ? std::string() : texts[Edit(control)];
  }
  void SetText(platform::ui::Name control, const std::string& value) override {
    if (!Refused("SetText", control)) texts[Edit(control)] = value;
  }

  bool Checked(platform::ui::Name control) override {
    const std::string name = Check(control);
    const auto it = checked.find(name);
    return it != checked.end() && it->second;
  }
  void SetChecked(platform::ui::Name control, bool on) override {
    const std::string name = Check(control);
    checked[name] = on;
    Note("check " + name + (on ? " on" : " off"));
  }

  int CurrentTab() override { return Refused("CurrentTab", "") ? 0 : tab; }
  void SetCurrentTab(int index) override {
    if (Refused("SetCurrentTab", "")) return;
    // As the window clamps it, to its form's tabs when it has one.
    const int last = options_.form ? options_.form->tabCount - 1 : index;
    tab = index < 0 ? 0 : index > last ? last : index;
  }

  void SetAlwaysOnTop(bool on) override {
    ++topmostCalls;
    topmost = on;
    Note(on ? "topmost on" : "topmost off");
  }

  void SetFocus(platform::ui::Name control) override {
    if (!Refused("SetFocus", control)) focus = control ? Known(control) : std::string(kMainWindow);
  }
  // The tabs whose controls could not be made; every other one stands.
  std::set<int> unmadeTabs;
  bool TabMade(int index) override { return !unmadeTabs.count(index); }

  platform::base::WindowHandle WindowHandle(platform::ui::Name control) override {
    Refused("WindowHandle", control);
    return nullptr;
  }
  void Close() override {
    if (!Refused("Close", "")) ++closeRequests;
  }

  bool operator==(const FakeSurface& o) const {
    return Filled(texts) == Filled(o.texts) && On(checked) == On(o.checked) && tab == o.tab &&
           focus == o.focus && closeRequests == o.closeRequests;
  }

 private:
  bool Refused(const char* what, platform::ui::Name control) const {
    if (options_.accepts != Accepts::CheckBoxes) return false;
    ADD_FAILURE() << options_.caller << " called " << what << "(" << (control ? control : "") << ")";
    return true;
  }
  void Note(const std::string& line) {
    if (options_.log) options_.log->push_back(line);
  }
  std::string Edit(platform::ui::Name control) const { return Expect(edits_, control, "edit box"); }
  std::string Check(platform::ui::Name control) const {
    const std::string name = control ? control : "";
    if (options_.accepts == Accepts::CheckBoxes && !checked.count(name)) {
      ADD_FAILURE() << "unknown check box " << name;
    }
    return options_.accepts == Accepts::FormNames ? Expect(checks_, control, "check box") : name;
  }
  std::string Known(platform::ui::Name control) const {
    const std::string name = control;
    if (options_.accepts == Accepts::FormNames && !edits_.count(name) && !checks_.count(name) &&
        !others_.count(name)) {
      ADD_FAILURE() << "no control named " << name;
    }
    return name;
  }
  std::string Expect(const std::set<std::string>& names, platform::ui::Name control, const char* kind) const {
    const std::string name = control ? control : "";
    if (options_.accepts == Accepts::FormNames && !names.count(name)) {
      ADD_FAILURE() << "no " << kind << " named " << name;
    }
    return name;
  }

  // An empty box and one never written, an unchecked box and one never set,
  // look the same to a user.
  static std::map<std::string, std::string> Filled(const std::map<std::string, std::string>& m) {
    std::map<std::string, std::string> out;
    for (const auto& [k, v] : m) {
      if (!v.empty()) out[k] = v;
    }
    return out;
  }
  static std::map<std::string, bool> On(const std::map<std::string, bool>& m) {
    std::map<std::string, bool> out;
    for (const auto& [k, v] : m) {
      if (v) out[k] = v;
    }
    return out;
  }

  Options options_;
  std::set<std::string> edits_, checks_, others_;  // the form's names by kind
};

}  // namespace support
