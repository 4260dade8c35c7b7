#pragma once

// Lettering for the pictures: the screen font at any whole scale, as pixels or
// as a mask for shaded logos, and a compact 5x7 capital alphabet for the small
// button labels, where eight-pixel cells would not fit.

#include <cstdint>
#include <string>

#include "Canvas.h"
#include "Draw.h"
#include "ScreenFontArt.h"

namespace zxart {

int TextWidth(const std::string& utf8, int scaleX);

void DrawText(Canvas& canvas, const ScreenFontArt& font, int x, int y, const std::string& utf8,
              std::uint8_t index, int scaleX = 1, int scaleY = 1);

// The text's glyph cells, scaled, with `pad` clear pixels on every side.
Mask TextMask(const ScreenFontArt& font, const std::string& utf8, int scaleX, int scaleY, int pad);

// Rounds the corners of blocky scaled lettering.
Mask Rounded(const Mask& mask, int radius);

int SmallCapsWidth(const std::string& text, int scale = 1);
void DrawSmallCaps(Canvas& canvas, int x, int y, const std::string& text, std::uint8_t index,
                   int scale = 1);

}  // namespace zxart
