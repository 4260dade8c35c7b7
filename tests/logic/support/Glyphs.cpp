#include "support/Glyphs.h"

#include "text/ScreenFont.h"

namespace zx::testing {

bool GlyphInk(std::uint8_t code, int column, int row) {
    if (code <= text::FirstGlyphCode || code > text::LastGlyphCode) {
        return false;
    }
    const std::uint8_t bits =
        text::ScreenFont[(code - text::FirstGlyphCode) * text::GlyphHeight + row];
    return (bits & (0x80 >> column)) != 0;
}

std::string GlyphMismatch(const machine::VirtualPc& pc, int x, int y, std::uint8_t code,
                          std::uint8_t colour, std::uint8_t background) {
    for (int row = 0; row < 16; ++row) {
        for (int column = 0; column < 8; ++column) {
            const int px = x + column, py = y + row;
            if (px >= 640 || py >= 480) {
                continue;
            }
            const std::uint8_t expected = GlyphInk(code, column, row) ? colour : background;
            const std::uint8_t shown = pc.video().frame()[py * 640 + px];
            if (shown != expected) {
                return "pixel (" + std::to_string(px) + "," + std::to_string(py) + ") is " +
                       std::to_string(shown) + ", not " + std::to_string(expected);
            }
        }
    }
    return "";
}

void StampGlyph(std::vector<std::uint8_t>& pixels, int x, int y, std::uint8_t code,
                std::uint8_t colour) {
    for (int row = 0; row < 16; ++row) {
        for (int column = 0; column < 8; ++column) {
            if (GlyphInk(code, column, row)) {
                pixels[static_cast<std::size_t>((y + row) * 640 + x + column)] = colour;
            }
        }
    }
}

void StampCaption(std::vector<std::uint8_t>& pixels) {
    const std::string caption = "ZANDREX...#1";
    for (std::size_t i = 0; i < caption.size(); ++i) {
        StampGlyph(pixels, 7 + 8 * static_cast<int>(i), 14, static_cast<std::uint8_t>(caption[i]),
                   0xFC);
    }
    StampGlyph(pixels, 50, 39, '/', 0xFC);
}

}  // namespace zx::testing
