#include <gtest/gtest.h>

#include "frontends/window/Picture.h"
#include "machine/ScreenCapture.h"
#include "machine/VgaPorts.h"

namespace zx::window {
namespace {

std::uint32_t TextPixel(std::uint8_t colour) {
    const auto dac = machine::TextColour(colour);
    return 0xFF000000U | std::uint32_t{machine::ScaleDacComponent(dac[0])} << 16 |
           std::uint32_t{machine::ScaleDacComponent(dac[1])} << 8 |
           machine::ScaleDacComponent(dac[2]);
}

std::uint32_t At(const Picture& picture, int x, int y) {
    return picture.pixels()[static_cast<std::size_t>(y * picture.width() + x)];
}

TEST(Picture, TextCursorBlinksOnScanLines13And14OfItsCell) {
    machine::VirtualPc pc;
    pc.BiosSetVideoMode(3);
    pc.DosPrint("\r\n  $");  // cursor at row 1, column 2
    Picture picture;
    ASSERT_TRUE(picture.update(pc, 0));
    ASSERT_TRUE(picture.textMode());
    EXPECT_EQ(picture.width(), 640);
    EXPECT_EQ(picture.height(), 400);
    const int x = 2 * 8 + 3;
    EXPECT_EQ(At(picture, x, 16 + 13), TextPixel(7));
    EXPECT_EQ(At(picture, x, 16 + 14), TextPixel(7));
    EXPECT_EQ(At(picture, x, 16 + 12), TextPixel(0));
    EXPECT_EQ(At(picture, x, 16 + 15), TextPixel(0));
    // Unchanged within the phase; off in the next one, on again after.
    EXPECT_FALSE(picture.update(pc, CursorBlinkMs - 1));
    EXPECT_EQ(picture.untilBlink(CursorBlinkMs - 1), 1);
    EXPECT_TRUE(picture.update(pc, CursorBlinkMs));
    EXPECT_EQ(At(picture, x, 16 + 13), TextPixel(0));
    EXPECT_TRUE(picture.update(pc, 2 * CursorBlinkMs));
    EXPECT_EQ(At(picture, x, 16 + 13), TextPixel(7));
}

TEST(Picture, TextCellsInTheirColoursAndBlinkingCharacters) {
    machine::VirtualPc pc;
    pc.BiosSetVideoMode(3);
    // Cell (0, 79): a full block in bright white on blue; cell (0, 78) the
    // same block, blinking.
    pc.WriteMemory({0xB800, 79 * 2}, 0xDB);
    pc.WriteMemory({0xB800, 79 * 2 + 1}, 0x1F);
    pc.WriteMemory({0xB800, 78 * 2}, 0xDB);
    pc.WriteMemory({0xB800, 78 * 2 + 1}, 0x9F);
    Picture picture;
    picture.update(pc, CursorBlinkMs);  // cursor off at the top left
    EXPECT_EQ(At(picture, 79 * 8 + 4, 8), TextPixel(15));
    EXPECT_EQ(At(picture, 78 * 8 + 4, 8), TextPixel(15));
    EXPECT_EQ(picture.untilBlink(CursorBlinkMs), static_cast<int>(CursorBlinkMs));
    picture.update(pc, CharacterBlinkMs);
    EXPECT_EQ(At(picture, 79 * 8 + 4, 8), TextPixel(15));
    EXPECT_EQ(At(picture, 78 * 8 + 4, 8), TextPixel(1));  // blinked off: the background
}

TEST(Picture, GraphicsFrameThroughTheDacAndNoRedrawWhenUnchanged) {
    machine::VirtualPc pc;
    ASSERT_EQ(pc.VesaSetMode(0x101), 0x004F);
    pc.PortWrite(0x3C8, 5);
    pc.PortWrite(0x3C9, 63);
    pc.PortWrite(0x3C9, 32);
    pc.PortWrite(0x3C9, 0);
    pc.WriteMemory({0xA000, 641}, 5);  // pixel (1, 1)
    Picture picture;
    ASSERT_TRUE(picture.update(pc, 0));
    EXPECT_FALSE(picture.textMode());
    EXPECT_EQ(picture.height(), 480);
    EXPECT_EQ(At(picture, 1, 1), 0xFFFF8200U);
    EXPECT_EQ(picture.untilBlink(0), -1);
    EXPECT_FALSE(picture.update(pc, 5000));
    pc.PortWrite(0x3C8, 5);  // only the palette changes
    pc.PortWrite(0x3C9, 0);
    pc.PortWrite(0x3C9, 0);
    pc.PortWrite(0x3C9, 63);
    ASSERT_TRUE(picture.update(pc, 5000));
    EXPECT_EQ(At(picture, 1, 1), 0xFF0000FFU);
}

}  // namespace
}  // namespace zx::window
