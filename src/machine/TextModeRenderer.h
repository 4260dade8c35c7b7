#pragma once

// Draws the 80x25 text screen of mode 3 as 8x16 cells (640x400) of palette
// indices 0 to 15, the 16 text colours: each cell's character in its
// attribute's ink (bits 0-3) on its paper (bits 4-6; bit 7 blinks the
// character rather than brightening the paper), and the cursor as a solid
// underline on scan lines 13 and 14, the BIOS's cursor shape for 16-line
// cells. Whoever shows the screen says which blink phases to draw.

#include <array>
#include <cstdint>

#include "machine/TextFont.h"
#include "machine/VirtualPc.h"

namespace zx::machine {

// What the blinking parts show: the cursor, and the characters whose
// attribute has bit 7 set.
struct TextBlink {
    bool cursorOn = true;
    bool charactersOn = true;
};

class TextModeRenderer {
  public:
    static constexpr int CellWidth = 8;
    static constexpr int CellHeight = 16;
    static constexpr int Width = TextScreen::Columns * CellWidth;
    static constexpr int Height = TextScreen::Rows * CellHeight;
    static constexpr int CursorFirstLine = 13;
    static constexpr int CursorLastLine = 14;

    TextModeRenderer();

    // One cell at (row, column) into `pixels` (Width x Height, row-major).
    void drawCell(std::uint8_t* pixels, int row, int column, std::uint8_t character,
                  std::uint8_t attribute, bool cursor, bool charactersOn) const;

    // The whole screen of `pc`.
    void draw(const VirtualPc& pc, TextBlink blink, std::uint8_t* pixels) const;

  private:
    std::array<GlyphRows, 256> glyphs_{};
};

}  // namespace zx::machine
