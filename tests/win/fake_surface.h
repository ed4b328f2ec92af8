// An in-memory control surface: what an operation wrote into the boxes, the
// check boxes' states, the current tab, where the focus went and how many
// close requests it posted. Only the main window's real control names, as its
// form gives them, are accepted, so a misspelt name fails the test instead of
// reading as empty.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>

#include "app/form.h"
#include "platform/ui/ui.h"

class FakeSurface : public platform::ui::Surface {
 public:
  static constexpr const char* kMainWindow = "(main window)";

  std::map<std::string, std::string> texts;
  std::map<std::string, bool> checks;
  int tab = 0;
  std::optional<std::string> focus;  // kMainWindow for the window itself
  int closeRequests = 0;

  std::string Text(platform::ui::Name control) override { return texts[Edit(control)]; }
  void SetText(platform::ui::Name control, const std::string& value) override { texts[Edit(control)] = value; }

  bool Checked(platform::ui::Name control) override { return checks[Check(control)]; }
  void SetChecked(platform::ui::Name control, bool checked) override { checks[Check(control)] = checked; }

  int CurrentTab() override { return tab; }
  void SetCurrentTab(int index) override { tab = index < 0 ? 0 : index > 5 ? 5 : index; }

  void SetAlwaysOnTop(bool) override {}

  void SetFocus(platform::ui::Name control) override {
    focus = control ? Known(control) : std::string(kMainWindow);
  }
  platform::base::WindowHandle WindowHandle(platform::ui::Name) override { return nullptr; }
  void Close() override { ++closeRequests; }

  bool operator==(const FakeSurface& o) const {
    return Filled(texts) == Filled(o.texts) && Checked(checks) == Checked(o.checks) &&
           tab == o.tab && focus == o.focus && closeRequests == o.closeRequests;
  }

 private:
  // The names come from the program's own form, sorted by kind.
  static std::set<std::string> NamesOf(bool (*wanted)(platform::ui::form::Kind)) {
    const platform::ui::form::Window& f = app::MainForm();
    std::set<std::string> names;
    for (size_t i = 0; i < f.controlCount; ++i)
      if (wanted(f.controls[i].kind)) names.insert(f.controls[i].name);
    return names;
  }
  static const std::set<std::string>& EditBoxes() {
    static const std::set<std::string> names =
        NamesOf([](platform::ui::form::Kind k) { return k == platform::ui::form::Kind::Edit; });
    return names;
  }
  static const std::set<std::string>& CheckBoxes() {
    static const std::set<std::string> names =
        NamesOf([](platform::ui::form::Kind k) { return k == platform::ui::form::Kind::CheckBox; });
    return names;
  }
  static const std::set<std::string>& Others() {
    static const std::set<std::string> names = [] {
      std::set<std::string> n = NamesOf([](platform::ui::form::Kind k) {
        return k != platform::ui::form::Kind::Edit && k != platform::ui::form::Kind::CheckBox;
      });
      n.insert(app::MainForm().tabName);
      return n;
    }();
    return names;
  }
  static std::string Edit(platform::ui::Name control) { return Expect(EditBoxes(), control, "edit box"); }
  static std::string Check(platform::ui::Name control) { return Expect(CheckBoxes(), control, "check box"); }
  static std::string Known(platform::ui::Name control) {
    const std::string name = control;
    if (!EditBoxes().count(name) && !CheckBoxes().count(name) && !Others().count(name)) {
      ADD_FAILURE() << "no control named " << name;
    }
    return name;
  }
  static std::string Expect(const std::set<std::string>& names, platform::ui::Name control, const char* kind) {
    const std::string name = control ? control : "";
    if (!names.count(name)) ADD_FAILURE() << "no " << kind << " named " << name;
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
  static std::map<std::string, bool> Checked(const std::map<std::string, bool>& m) {
    std::map<std::string, bool> out;
    for (const auto& [k, v] : m) {
      if (v) out[k] = v;
    }
    return out;
  }
};
