// What the user chose in Windows' own settings that the program follows.
// A seam: Wine cannot switch high contrast on, so tests hand the program a
// fake.
#pragma once

namespace platform::system {

class SystemParameters {
 public:
  virtual ~SystemParameters() = default;

  // SPI_GETHIGHCONTRAST reports HCF_HIGHCONTRASTON: the user reads the screen
  // in colours of their own choice.
  virtual bool HighContrast() = 0;
};

SystemParameters& RealSystemParameters();

}  // namespace platform::system
