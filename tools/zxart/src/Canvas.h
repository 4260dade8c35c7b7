#pragma once

// An 8-bit indexed picture with its 256-entry palette.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace zxart {

struct Colour {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
};

using Palette = std::array<Colour, 256>;

class Canvas {
  public:
    Canvas(int width, int height, std::uint8_t fill = 0);

    int width() const { return width_; }
    int height() const { return height_; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    std::uint8_t at(int x, int y) const;
    void set(int x, int y, std::uint8_t index);                         // ignores points outside
    void fillRect(int x0, int y0, int x1, int y1, std::uint8_t index);  // inclusive corners

    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    Palette palette{};

  private:
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
};

// Palette helpers: a straight blend between two colours over a range of entries.
Colour Mix(Colour a, Colour b, double t);
void Ramp(Palette& palette, int first, int last, Colour from, Colour to);

// A deterministic hash for textures and stars, the same on every machine.
std::uint32_t Hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed);
double Noise01(std::uint32_t x, std::uint32_t y, std::uint32_t seed);

// The palette index a fraction `t` (0 to 1) of the way along a ramp of
// `count` entries that starts at `first`.
inline std::uint8_t Shade(int first, int count, double t) {
    const double clamped = std::clamp(t, 0.0, 1.0);
    return static_cast<std::uint8_t>(first + static_cast<int>(std::lround(clamped * (count - 1))));
}

}  // namespace zxart
