#pragma once

// An 8-bit palette image: one palette index per pixel, rows top first, and a
// palette of up to 256 8-bit red, green, blue entries. Header-only, so that
// code which only makes or looks at images needs no PNG library.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zx::png {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const Rgb&) const = default;
};

// "#rrggbb", as CSS and SVG write a colour.
inline std::string HexColour(const Rgb& colour) {
    constexpr char Digits[] = "0123456789abcdef";
    std::string text = "#";
    for (const std::uint8_t part : {colour.red, colour.green, colour.blue}) {
        text += Digits[part >> 4];
        text += Digits[part & 15];
    }
    return text;
}

using Palette = std::array<Rgb, 256>;

struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height, row-major
    Palette palette{};
    // How many palette entries the image has (a PNG file's PLTE holds 1 to
    // 256); the entries past them are black.
    int paletteSize = 256;

    std::uint8_t At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

}  // namespace zx::png
