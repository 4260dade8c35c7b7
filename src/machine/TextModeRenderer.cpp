#include "machine/TextModeRenderer.h"

namespace zx::machine {

TextModeRenderer::TextModeRenderer() {
    for (unsigned i = 0; i < glyphs_.size(); ++i) {
        glyphs_[i] = TextGlyph(static_cast<std::uint8_t>(i));
    }
}

void TextModeRenderer::drawCell(std::uint8_t* pixels, int row, int column, std::uint8_t character,
                                std::uint8_t attribute, bool cursor, bool charactersOn) const {
    GlyphRows glyph = glyphs_[character];
    if ((attribute & 0x80) != 0 && !charactersOn) {
        glyph.fill(0);
    }
    if (cursor) {
        for (int line = CursorFirstLine; line <= CursorLastLine; ++line) {
            glyph[static_cast<std::size_t>(line)] = 0xFF;
        }
    }
    const auto ink = static_cast<std::uint8_t>(attribute & 0x0F);
    const auto paper = static_cast<std::uint8_t>((attribute >> 4) & 0x07);
    for (int y = 0; y < CellHeight; ++y) {
        const unsigned bits = glyph[static_cast<std::size_t>(y)];
        std::uint8_t* out =
            pixels + static_cast<std::size_t>((row * CellHeight + y) * Width + column * CellWidth);
        for (int x = 0; x < CellWidth; ++x) {
            out[x] = ((bits >> (7 - x)) & 1U) != 0 ? ink : paper;
        }
    }
}

void TextModeRenderer::draw(const VirtualPc& pc, TextBlink blink, std::uint8_t* pixels) const {
    for (int row = 0; row < TextScreen::Rows; ++row) {
        for (int column = 0; column < TextScreen::Columns; ++column) {
            const bool cursor = blink.cursorOn && row == pc.text().cursorRow() &&
                                column == pc.text().cursorColumn();
            drawCell(pixels, row, column, pc.text().character(row, column),
                     pc.text().attribute(row, column), cursor, blink.charactersOn);
        }
    }
}

}  // namespace zx::machine
