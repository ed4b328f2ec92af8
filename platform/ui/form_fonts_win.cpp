/*
 * Makes and caches one form's fonts at one DPI. For looks a font up by its form::Font address and
 * makes it on first use. It falls back to the stock GUI font wherever creation fails. A null font
 * gives the default font, rescaled once when the DPI differs from the system's.
 */
#include "platform/ui/form_fonts_win.h"

#include <algorithm>

#include <utility>

#include "platform/base/dpi.h"
#include "platform/base/dpi_win.h"
#include "platform/text/system_text.h"

namespace platform::ui {
namespace {

HFONT StockFont() { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

base::GdiObject<HFONT> CreateFormFont(const form::Font& font, int pixelHeight) {
  return base::GdiObject<HFONT>(CreateFontW(
      -pixelHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, static_cast<BYTE>(font.charset), OUT_DEFAULT_PRECIS,
      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, text::ToWide(font.face).c_str()));
}

// The font's cell height: what an edit box advances per line.
int LineHeight(HFONT font) {
  // Gives 0 for a null font, or when no screen DC can be had, since tm stays zeroed.
  if (!font) return 0;
  TEXTMETRICW tm = {};
  const base::WindowDc screen(nullptr);
  if (screen) {
    const base::SelectedObject selected(screen.Get(), font);
    GetTextMetricsW(screen.Get(), &tm);
  }
  return tm.tmHeight;
}

}  // namespace

HFONT FormFonts::For(const form::Font* font) {
  if (!font) {
    // At the system DPI the stock font already fits, so nothing is made.
    if (!defaultTried_ && dpi_ != base::SystemDpi())
      scaledDefault_ = base::GdiObject<HFONT>(base::DefaultFontForDpi(dpi_));
    defaultTried_ = true;
    return scaledDefault_ ? scaledDefault_.Get() : StockFont();
  }
  auto it = std::find_if(fonts_.begin(), fonts_.end(), [font](const auto& made) { return made.first == font; });
  if (it == fonts_.end()) it = fonts_.emplace(fonts_.end(), font, Make(*font));
  return it->second ? it->second.Get() : StockFont();
}

base::GdiObject<HFONT> FormFonts::Make(const form::Font& font) const {
  base::GdiObject<HFONT> made = CreateFormFont(font, base::dpi::Scale(font.pixelHeight, dpi_));
  // A face's line height need not grow with its size: the form's boxes hold
  // so many lines at 96 dpi, and keep holding them when scaled.
  if (made && dpi_ != base::dpi::kBase) {
    // At 144 dpi, a 96-dpi line height of 16 gives a wanted height of 24; a scaled font measuring
    // 26 is retried one, then two pixels smaller.
    const int wanted = base::dpi::Scale(LineHeight(CreateFormFont(font, font.pixelHeight).Get()), dpi_);
    for (int shrink = 1; shrink <= 2 && LineHeight(made.Get()) > wanted; ++shrink) {
      base::GdiObject<HFONT> smaller = CreateFormFont(font, base::dpi::Scale(font.pixelHeight, dpi_) - shrink);
      if (!smaller) break;
      made = std::move(smaller);
    }
  }
  return made;
}

}  // namespace platform::ui
