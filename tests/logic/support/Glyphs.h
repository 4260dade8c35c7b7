#pragma once

// What a glyph of the ScreenFont should look like on the screen, for tests
// that check text pixel by pixel.

#include <cstdint>
#include <string>
#include <vector>

#include "machine/VirtualPc.h"

namespace zx::testing {

// Whether glyph `code` has ink at (column, row) of its 8x16 cell.
bool GlyphInk(std::uint8_t code, int column, int row);

// Describes the first pixel of the 8x16 cell at (x, y) that is not as a glyph
// of `code` in `colour` over `background` would leave it; "" when all are.
// Cells outside the frame are not looked at.
std::string GlyphMismatch(const machine::VirtualPc& pc, int x, int y, std::uint8_t code,
                          std::uint8_t colour, std::uint8_t background);

// Writes glyph `code` in `colour` into a row-major 640-wide picture.
void StampGlyph(std::vector<std::uint8_t>& pixels, int x, int y, std::uint8_t code,
                std::uint8_t colour);

// The caption and the counter's slash, as the main screen holds them.
void StampCaption(std::vector<std::uint8_t>& pixels);

}  // namespace zx::testing
