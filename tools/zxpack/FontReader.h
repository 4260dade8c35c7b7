#pragma once

// issue/font/screenfont.txt: 192 glyphs of 8x16 text art ('#' ink, '.'
// clear) turned into the ScreenFont table: 16 bytes a glyph for the codes
// 20h..DFh, top row first, bit 7 the leftmost column.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "Diagnostics.h"
#include "text/ScreenFont.h"

namespace zx::pack {

inline constexpr int FirstGlyph = text::FirstGlyphCode;
inline constexpr int LastGlyph = text::LastGlyphCode;
inline constexpr int GlyphRows = text::GlyphHeight;
inline constexpr int GlyphCount = LastGlyph - FirstGlyph + 1;

using FontTable = std::array<std::uint8_t, text::ScreenFontSize>;

// True for the codes whose glyphs draw nothing (the space and the unused
// codes between 83h and A6h).
bool IsEmptyGlyph(int code);

// Reads the font. With `fillMissing`, glyphs the file lacks are left empty
// with a warning; otherwise a missing glyph is an error.
bool ParseFont(std::string_view text, const std::string& fileName, bool fillMissing, FontTable& out,
               Diagnostics& diagnostics);

}  // namespace zx::pack
