#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "machine/ScreenCapture.h"
#include "machine/TextModeRenderer.h"
#include "machine/VirtualPc.h"

namespace zx::machine {
namespace {

using Pixels = std::vector<std::uint8_t>;

std::uint8_t At(const Pixels& pixels, int x, int y) {
    return pixels[static_cast<std::size_t>(y * TextModeRenderer::Width + x)];
}

// The colour of every scan line of a cell at one pixel column.
std::vector<std::uint8_t> Column(const Pixels& pixels, int row, int column, int x) {
    std::vector<std::uint8_t> lines;
    for (int y = 0; y < TextModeRenderer::CellHeight; ++y) {
        lines.push_back(At(pixels, column * TextModeRenderer::CellWidth + x,
                           row * TextModeRenderer::CellHeight + y));
    }
    return lines;
}

// Mode 3 with three cells written: (0, 0) a full block in yellow on blue,
// (0, 1) the same blinking on brown (bit 7 set, paper 6), and the cursor
// on the blank cell (2, 5) in light grey on black.
void WriteTextScreen(VirtualPc& pc) {
    pc.BiosSetVideoMode(3);
    pc.WriteMemory({0xB800, 0}, 0xDB);
    pc.WriteMemory({0xB800, 1}, 0x1E);
    pc.WriteMemory({0xB800, 2}, 0xDB);
    pc.WriteMemory({0xB800, 3}, 0xEE);
    pc.DosPrint("\r\n\r\n     $");
}

TEST(TextModeRenderer, BlinkPhasesShowOrHideTheCursorAndTheBlinkingCharacters) {
    VirtualPc pc;
    WriteTextScreen(pc);
    ASSERT_EQ(pc.text().cursorRow(), 2);
    ASSERT_EQ(pc.text().cursorColumn(), 5);
    const std::vector<std::uint8_t> blank(16, 0x00);
    std::vector<std::uint8_t> underline(16, 0x00);
    underline[13] = underline[14] = 0x07;  // scan lines 13 and 14 only
    struct Case {
        const char* name;
        TextBlink blink;
        std::vector<std::uint8_t> cursorCell;
        std::uint8_t blinkingCell;  // the blinking block's colour
    };
    const Case cases[] = {
        {"both on", {true, true}, underline, 0x0E},
        {"cursor off", {false, true}, blank, 0x0E},
        // Off, the blinking character shows its paper, which bit 7 does not brighten.
        {"characters off", {true, false}, underline, 0x06},
    };
    const TextModeRenderer renderer;
    for (const Case& c : cases) {
        Pixels pixels(TextModeRenderer::Width * TextModeRenderer::Height, 0xFF);
        renderer.draw(pc, c.blink, pixels.data());
        EXPECT_EQ(Column(pixels, 2, 5, 3), c.cursorCell) << c.name;
        EXPECT_EQ(Column(pixels, 0, 0, 3), std::vector<std::uint8_t>(16, 0x0E)) << c.name;
        EXPECT_EQ(Column(pixels, 0, 1, 3), std::vector<std::uint8_t>(16, c.blinkingCell)) << c.name;
    }
}

TEST(TextModeRenderer, TheCaptureShowsTheCursorAndTheBlinkingCharactersInTheTextColours) {
    VirtualPc pc;
    WriteTextScreen(pc);
    const png::IndexedImage image = CaptureScreen(pc);
    ASSERT_EQ(image.width, TextModeRenderer::Width);
    ASSERT_EQ(image.height, TextModeRenderer::Height);
    Pixels drawn(image.pixels.size());
    TextModeRenderer().draw(pc, TextBlink{true, true}, drawn.data());
    EXPECT_TRUE(image.pixels == drawn);
    EXPECT_EQ(Column(image.pixels, 2, 5, 0)[14], 0x07);
    EXPECT_EQ(image.paletteSize, 256);
    EXPECT_EQ(image.palette[14], (png::Rgb{255, 255, 85}));
    EXPECT_EQ(image.palette[6], (png::Rgb{170, 85, 0}));
    EXPECT_EQ(image.palette[16], (png::Rgb{0, 0, 0}));
}

}  // namespace
}  // namespace zx::machine
