#pragma once

// The screen font, read from its text art, for lettering inside the
// pictures and for the preview of the main screen.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zxart {

class ScreenFontArt {
  public:
    // Reads issue/font/screenfont.txt; returns false (after printing why) on a
    // malformed file.
    bool load(const std::string& path);

    bool ink(std::uint8_t code, int row, int column) const;

  private:
    std::array<std::array<std::uint8_t, 16>, 256> rows_{};
};

// The font codes of a UTF-8 text (ASCII and the accented letters).
std::vector<std::uint8_t> FontCodes(const std::string& utf8);

}  // namespace zxart
