#include "machine/ScreenCapture.h"

#include "machine/TextFont.h"
#include "machine/TextScreen.h"
#include "machine/VideoMemory.h"

namespace zx::machine {

namespace {

constexpr int CellWidth = 8;
constexpr int CellHeight = 16;

ScreenImage CaptureGraphics(const machine::VirtualPc& pc) {
    ScreenImage image;
    image.width = static_cast<int>(machine::VideoMemory::FrameWidth);
    image.height = static_cast<int>(machine::VideoMemory::FrameHeight);
    image.pixels.assign(pc.frame(), pc.frame() + machine::VideoMemory::FrameSize);
    for (unsigned i = 0; i < image.palette.size(); ++i) {
        const auto colour = pc.dac(static_cast<std::uint8_t>(i));
        for (std::size_t c = 0; c < 3; ++c) {
            image.palette[i][c] = ScaleDacComponent(colour[c]);
        }
    }
    return image;
}

ScreenImage CaptureText(const machine::VirtualPc& pc) {
    ScreenImage image;
    image.width = machine::TextScreen::Columns * CellWidth;
    image.height = machine::TextScreen::Rows * CellHeight;
    image.pixels.assign(static_cast<std::size_t>(image.width * image.height), 0);
    for (unsigned i = 0; i < 16; ++i) {
        const auto colour = machine::TextColour(static_cast<std::uint8_t>(i));
        for (std::size_t c = 0; c < 3; ++c) {
            image.palette[i][c] = ScaleDacComponent(colour[c]);
        }
    }
    for (int row = 0; row < machine::TextScreen::Rows; ++row) {
        for (int column = 0; column < machine::TextScreen::Columns; ++column) {
            GlyphRows glyph = TextGlyph(pc.textChar(row, column));
            const std::uint8_t attribute = pc.textAttribute(row, column);
            const auto ink = static_cast<std::uint8_t>(attribute & 0x0F);
            // Bit 7 is blink, not a bright background.
            const auto paper = static_cast<std::uint8_t>((attribute >> 4) & 0x07);
            if (row == pc.cursorRow() && column == pc.cursorColumn()) {
                glyph[14] = glyph[15] = 0xFF;
            }
            for (int y = 0; y < CellHeight; ++y) {
                for (int x = 0; x < CellWidth; ++x) {
                    const unsigned bits = glyph[static_cast<std::size_t>(y)];
                    const bool on = ((bits >> (7 - x)) & 1U) != 0;
                    const auto at = static_cast<std::size_t>((row * CellHeight + y) * image.width +
                                                             column * CellWidth + x);
                    image.pixels[at] = on ? ink : paper;
                }
            }
        }
    }
    return image;
}

}  // namespace

ScreenImage CaptureScreen(const machine::VirtualPc& pc) {
    return pc.graphicsMode() ? CaptureGraphics(pc) : CaptureText(pc);
}

}  // namespace zx::machine
