#include "platform/system/system_parameters.h"

#include <windows.h>

namespace platform::system {
namespace {

class RealParameters final : public SystemParameters {
 public:
  bool HighContrast() override {
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof(contrast);
    // A call that fails reports nothing: the colours are then the usual ones.
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(contrast), &contrast, 0) &&
           (contrast.dwFlags & HCF_HIGHCONTRASTON);
  }
};

}  // namespace

SystemParameters& RealSystemParameters() {
  static RealParameters parameters;
  return parameters;
}

}  // namespace platform::system
