/*
 * Stores a picture as one palette index per pixel, row after row, and clips reads and writes to
 * its bounds. The free functions blend colours into palette ranges and derive repeatable noise
 * from coordinates and a seed.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

namespace zxart {

Canvas::Canvas(int width, int height, std::uint8_t fill)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

std::uint8_t Canvas::at(int x, int y) const {
    if (!contains(x, y)) {
        // Zero is also a valid index, so a caller who must tell the two apart has to ask
        // `contains`.
        return 0;
    }
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                   static_cast<std::size_t>(x)];
}

void Canvas::set(int x, int y, std::uint8_t index) {
    if (contains(x, y)) {
        pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                static_cast<std::size_t>(x)] = index;
    }
}

void Canvas::fillRect(int x0, int y0, int x1, int y1, std::uint8_t index) {
    // Both corners are inclusive, hence the minus one; reversed corners draw nothing.
    for (int y = std::max(y0, 0); y <= std::min(y1, height_ - 1); ++y) {
        for (int x = std::max(x0, 0); x <= std::min(x1, width_ - 1); ++x) {
            set(x, y, index);
        }
    }
}

namespace {
std::uint8_t Lerp(std::uint8_t a, std::uint8_t b, double t) {
    // Working in doubles lets a channel fall as well as rise: 60 to 8 at 0.5 gives 34.
    const double v = static_cast<double>(a) + (static_cast<double>(b) - static_cast<double>(a)) * t;
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}
}  // namespace

Colour Mix(Colour a, Colour b, double t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t)};
}

void Ramp(Palette& palette, int first, int last, Colour from, Colour to) {
    // A ramp of one entry would otherwise divide by zero; it gets `from`.
    const int span = std::max(last - first, 1);
    for (int i = first; i <= last; ++i) {
        palette[static_cast<std::size_t>(i)] = Mix(from, to, static_cast<double>(i - first) / span);
    }
}

std::uint32_t Hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    std::uint32_t h = x * 0x9E3779B1u ^ (y + 0x7F4A7C15u) * 0x85EBCA77u ^ seed * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

double Noise01(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    // Sixteen bits over 65535 reach both 0 and 1 exactly.
    return static_cast<double>(Hash(x, y, seed) & 0xFFFFu) / 65535.0;
}

}  // namespace zxart
