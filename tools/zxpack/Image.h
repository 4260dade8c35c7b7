#pragma once

// An 8-bit palette image: one byte per pixel, rows top first, and a
// 256-entry palette of 8-bit red, green, blue.

#include <array>
#include <cstdint>
#include <vector>

namespace zx::pack {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const Rgb&) const = default;
};

using Palette = std::array<Rgb, 256>;

struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height
    Palette palette{};

    std::uint8_t At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

}  // namespace zx::pack
