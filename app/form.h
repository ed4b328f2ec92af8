// The main window's form, put together from the tabs' definitions in the
// order of their list (app/tab_list.h): every control is described there, once.
#pragma once

#include "platform/ui/form_types.h"

namespace app {

const platform::ui::form::Window& MainForm();

// Every name unique, every tab in range, every control inside the tab
// control: what the window needs before it can be built from the form.
[[nodiscard]] bool FormIsValid(const platform::ui::form::Window& form);

}  // namespace app
