// The fonts of one form at one DPI, each owned here and deleted with the set.
// Only for platform/ui.
#pragma once

#include <windows.h>

#include <utility>
#include <vector>

#include "platform/base/owners_win.h"
#include "platform/ui/form_types.h"

namespace platform::ui {

class FormFonts {
 public:
  explicit FormFonts(int dpi) : dpi_(dpi) {}

  int Dpi() const { return dpi_; }

  // The form font at this set's DPI, made on first use; nullptr gives the
  // default user-interface font. Where a font cannot be made, the stock font
  // stands in.
  HFONT For(const form::Font* font);

 private:
  base::GdiObject<HFONT> Make(const form::Font& font) const;

  int dpi_;
  // A form uses a handful of fonts: a list is all the look-up they need.
  std::vector<std::pair<const form::Font*, base::GdiObject<HFONT>>> fonts_;
  base::GdiObject<HFONT> scaledDefault_;  // the stock font brought to `dpi_`, once asked for
  bool defaultTried_ = false;
};

}  // namespace platform::ui
