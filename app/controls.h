// The main window's control names and the order of its tabs: the one
// spelling of each name in the product, which the form (app/form.cpp), the tab
// and option rows (app/tab_rows.h, app/settings_tab.cpp) and the tabs that
// read and show the boxes share; the tests name the boxes through it too.
// Only app/ names a box: the parts below it take and return values.
#pragma once

namespace app::control {

// Names are the program's text (UTF-8); the window finds a control by them.
using Name = const char*;

// The tab control itself; it is not one of the form's rows.
inline constexpr Name kTabs = "选择夹1";

// start tab
inline constexpr Name kHotkeyLabel = "标签1";  // invisible; the Enter key's feedback goes here
inline constexpr Name kWelcome = "编辑框2";
inline constexpr Name kStartBrowse = "开始_按钮";
inline constexpr Name kStartPath = "编辑框1";
// lock tab
inline constexpr Name kLockConfirm = "加密_密码2";
inline constexpr Name kLockPassword = "加密_密码";
inline constexpr Name kDropTarget = "拖放对象1";
inline constexpr Name kLockConfirmLabel = "透明标签2";
inline constexpr Name kLockPasswordLabel = "透明标签1";
inline constexpr Name kLockButton = "按钮3";
inline constexpr Name kLockPrompt = "加密_内容";
inline constexpr Name kLockBrowse = "加密_按钮";
inline constexpr Name kLockPath = "加密_路径";
// unlock tab
inline constexpr Name kUnlockButton = "按钮1";
inline constexpr Name kOpenAfterUnlock = "选择框1";
inline constexpr Name kUnlockPassword = "解密_密码";
inline constexpr Name kUnlockPasswordLabel = "透明标签3";
inline constexpr Name kUnlockPrompt = "解密_内容";
inline constexpr Name kUnlockBrowse = "解密_按钮";
inline constexpr Name kUnlockPath = "解密_路径";
// change-password tab
inline constexpr Name kChangeButton = "按钮2";
inline constexpr Name kChangeNew = "改密_2";
inline constexpr Name kChangeOld = "改密_1";
inline constexpr Name kChangeNewLabel = "透明标签5";
inline constexpr Name kChangeOldLabel = "透明标签4";
inline constexpr Name kChangePrompt = "改密_内容1";
inline constexpr Name kChangeBrowse = "改密_按钮";
inline constexpr Name kChangePath = "改密_路径";
// settings tab: its boxes are named in app/option_boxes.h, one row per option
// about tab
inline constexpr Name kMovieBox = "超文本浏览框1";

// The tabs in the tab control's order; the value is the tab's index and the
// place of its row in app/tab_rows.h.
enum class Tab : unsigned char { Start, Lock, Unlock, ChangePassword, Settings, About };

inline constexpr int Index(Tab tab) { return static_cast<int>(tab); }

}  // namespace app::control
