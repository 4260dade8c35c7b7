#include <gtest/gtest.h>

#include "frontends/shared/ShownPicture.h"
#include "machine/ScreenCapture.h"

namespace zx::frontend {
namespace {

// The text palette's colours the tests look at, as a VGA shows them: its
// 6-bit DAC levels 00h, 2Ah and 3Fh become 00h, AAh and FFh.
constexpr std::uint32_t Black = 0xFF000000U;      // 0
constexpr std::uint32_t Blue = 0xFF0000AAU;       // 1
constexpr std::uint32_t LightGrey = 0xFFAAAAAAU;  // 7
constexpr std::uint32_t White = 0xFFFFFFFFU;      // 15

std::uint32_t At(const ShownPicture& picture, int x, int y) {
    return picture.pixels()[static_cast<std::size_t>(y * picture.width() + x)];
}

TEST(ShownPicture, TextCursorBlinksOnScanLines13And14OfItsCell) {
    machine::VirtualPc pc;
    pc.BiosSetVideoMode(3);
    pc.DosPrint("\r\n  $");  // cursor at row 1, column 2
    ShownPicture picture;
    ASSERT_TRUE(picture.update(pc, 0));
    ASSERT_TRUE(picture.textMode());
    EXPECT_EQ(picture.width(), 640);
    EXPECT_EQ(picture.height(), 400);
    const int x = 2 * 8 + 3;
    EXPECT_EQ(At(picture, x, 16 + 13), LightGrey);
    EXPECT_EQ(At(picture, x, 16 + 14), LightGrey);
    EXPECT_EQ(At(picture, x, 16 + 12), Black);
    EXPECT_EQ(At(picture, x, 16 + 15), Black);
    // Unchanged within the phase; off in the next one, on again after.
    EXPECT_FALSE(picture.update(pc, CursorBlinkMs - 1));
    EXPECT_EQ(picture.untilBlink(CursorBlinkMs - 1), 1);
    EXPECT_TRUE(picture.update(pc, CursorBlinkMs));
    EXPECT_EQ(At(picture, x, 16 + 13), Black);
    EXPECT_TRUE(picture.update(pc, 2 * CursorBlinkMs));
    EXPECT_EQ(At(picture, x, 16 + 13), LightGrey);
}

bool operator==(const frontend::IntRect& a, const frontend::IntRect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

TEST(ShownPicture, RedrawnAreaIsTheWholeScreenOrTheChangedCells) {
    machine::VirtualPc pc;
    pc.BiosSetVideoMode(3);
    pc.DosPrint("\r\n  $");  // cursor at row 1, column 2
    ShownPicture picture;
    ASSERT_TRUE(picture.update(pc, 0));
    EXPECT_TRUE(picture.redrawn() == (frontend::IntRect{0, 0, 640, 400}));
    // The cursor's blink redraws its cell alone.
    ASSERT_TRUE(picture.update(pc, CursorBlinkMs));
    EXPECT_TRUE(picture.redrawn() == (frontend::IntRect{2 * 8, 16, 8, 16}));
    // Two characters far apart: the box around both and the cursor's cells.
    const auto put = [&pc](int row, int column, char character) {
        pc.WriteMemory({0xB800, static_cast<std::uint16_t>((row * 80 + column) * 2)},
                       static_cast<std::uint8_t>(character));
    };
    put(3, 70, 'A');
    ASSERT_TRUE(picture.update(pc, CursorBlinkMs));
    EXPECT_TRUE(picture.redrawn() == (frontend::IntRect{70 * 8, 3 * 16, 8, 16}));
    put(0, 5, 'B');
    put(9, 1, 'C');
    ASSERT_TRUE(picture.update(pc, CursorBlinkMs));
    EXPECT_TRUE(picture.redrawn() == (frontend::IntRect{1 * 8, 0, 5 * 8, 10 * 16}));
    // Graphics mode: the whole frame.
    ASSERT_EQ(pc.VesaSetMode(0x101), 0x004F);
    ASSERT_TRUE(picture.update(pc, CursorBlinkMs));
    EXPECT_TRUE(picture.redrawn() == (frontend::IntRect{0, 0, 640, 480}));
}

TEST(ShownPicture, TextCellsInTheirColoursAndBlinkingCharacters) {
    machine::VirtualPc pc;
    pc.BiosSetVideoMode(3);
    // Cell (0, 79): a full block in bright white on blue; cell (0, 78) the
    // same block, blinking.
    pc.WriteMemory({0xB800, 79 * 2}, 0xDB);
    pc.WriteMemory({0xB800, 79 * 2 + 1}, 0x1F);
    pc.WriteMemory({0xB800, 78 * 2}, 0xDB);
    pc.WriteMemory({0xB800, 78 * 2 + 1}, 0x9F);
    ShownPicture picture;
    picture.update(pc, CursorBlinkMs);  // cursor off at the top left
    EXPECT_EQ(At(picture, 79 * 8 + 4, 8), White);
    EXPECT_EQ(At(picture, 78 * 8 + 4, 8), White);
    EXPECT_EQ(picture.untilBlink(CursorBlinkMs), static_cast<int>(CursorBlinkMs));
    picture.update(pc, CharacterBlinkMs);
    EXPECT_EQ(At(picture, 79 * 8 + 4, 8), White);
    EXPECT_EQ(At(picture, 78 * 8 + 4, 8), Blue);  // blinked off: the background
}

// The window and a screenshot of the same text screen: the same pixels,
// through the capture's palette, while the cursor and the blinking
// characters are in their visible phase; after a partial redraw too.
TEST(ShownPicture, TextScreenIsPixelForPixelWhatTheScreenshotShows) {
    const auto expectSame = [](const ShownPicture& picture, const machine::VirtualPc& pc,
                               const char* when) {
        const png::IndexedImage shot = machine::CaptureScreen(pc);
        ASSERT_EQ(shot.width, picture.width()) << when;
        ASSERT_EQ(shot.height, picture.height()) << when;
        int differing = 0;
        std::size_t first = 0;
        for (std::size_t i = 0; i < shot.pixels.size(); ++i) {
            const png::Rgb& c = shot.palette[shot.pixels[i]];
            const std::uint32_t argb =
                0xFF000000U | std::uint32_t{c.red} << 16 | std::uint32_t{c.green} << 8 | c.blue;
            if (picture.pixels()[i] != argb && differing++ == 0) {
                first = i;
            }
        }
        EXPECT_EQ(differing, 0) << when << ": the first at (" << first % 640 << ", " << first / 640
                                << ")";
    };
    machine::VirtualPc pc;
    pc.BiosSetVideoMode(3);
    for (std::uint16_t cell = 0; cell < 80 * 25; ++cell) {
        // Every character in every attribute, blinking ones included.
        pc.WriteMemory({0xB800, static_cast<std::uint16_t>(cell * 2)},
                       static_cast<std::uint8_t>(cell));
        pc.WriteMemory({0xB800, static_cast<std::uint16_t>(cell * 2 + 1)},
                       static_cast<std::uint8_t>(cell * 7 / 3));
    }
    pc.DosPrint("\r\n\r\n   $");  // the cursor at row 2, column 3
    ShownPicture picture;
    ASSERT_TRUE(picture.update(pc, 0));
    expectSame(picture, pc, "first drawn");
    pc.DosPrint("\r\n\r\n          $");  // row 4, column 10
    pc.WriteMemory({0xB800, 0}, 0xDB);
    const std::uint64_t visible = 2 * CharacterBlinkMs;  // both blink phases on again
    ASSERT_EQ(visible / CursorBlinkMs % 2, 0U);
    ASSERT_TRUE(picture.update(pc, visible));
    expectSame(picture, pc, "redrawn");
}

TEST(ShownPicture, GraphicsFrameThroughTheDacAndNoRedrawWhenUnchanged) {
    machine::VirtualPc pc;
    ASSERT_EQ(pc.VesaSetMode(0x101), 0x004F);
    pc.PortWrite(0x3C8, 5);
    pc.PortWrite(0x3C9, 63);
    pc.PortWrite(0x3C9, 32);
    pc.PortWrite(0x3C9, 0);
    pc.WriteMemory({0xA000, 641}, 5);  // pixel (1, 1)
    ShownPicture picture;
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
}  // namespace zx::frontend
