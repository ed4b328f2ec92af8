// The browser box's WebBrowser control, hosted in a small OLE container of
// our own (client site, in-place site and frame, and the sink of the
// control's navigation events). Only for about/*_win.cpp.
#pragma once

#include <windows.h>
#include <exdisp.h>
#include <ocidl.h>

#include <string>

#include "platform/base/owners_win.h"

namespace about {

class WebHost {
 public:
  // Out of line, where the container's type is complete.
  WebHost();
  ~WebHost();
  WebHost(const WebHost&) = delete;
  WebHost& operator=(const WebHost&) = delete;

  // Creates the control and activates it in place in `site`, a child window
  // it fills; afterwards HostsControl() tells whether that worked.
  void Create(HWND site);
  // Deactivates the control and lets the container go; the host is empty.
  void Destroy();

  bool HostsControl() const { return static_cast<bool>(browser_); }
  // The control's place after `site` changed size.
  void Fit(const RECT& area);

  // While set, every navigation the control sets out on is cancelled: what
  // it would show is shown another way.
  void CancelNavigations(bool cancel) { cancelNavigations_ = cancel; }
  // IWebBrowser2::Navigate; nothing without the control.
  void Navigate(const std::string& address);

 private:
  class Container;

  HWND site_ = nullptr;
  platform::base::ComPtr<Container> container_;
  platform::base::ComPtr<IOleObject> ole_;
  platform::base::ComPtr<IWebBrowser2> browser_;
  platform::base::ComPtr<IConnectionPoint> events_;
  DWORD cookie_ = 0;
  bool cancelNavigations_ = false;
};

// Whether the control can show SWF content: a Flash player registered for
// the content type, with its server on disk.
bool FlashPlayerRegistered();

}  // namespace about
