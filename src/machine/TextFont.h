#pragma once

// The glyphs that the runner and the window draw the text screen with: an
// 8x16 cell for every CP437 byte, one row per byte, bit 7 the left pixel.

#include <array>
#include <cstdint>

namespace zx::machine {

using GlyphRows = std::array<std::uint8_t, 16>;

GlyphRows TextGlyph(std::uint8_t character);

}  // namespace zx::machine
