// The bank window, the video modes and the palette.

#include <gtest/gtest.h>

#include <string>

#include "machine/VirtualPc.h"
#include "screen/Banks.h"
#include "screen/Palette.h"
#include "screen/VideoMode.h"
#include "support/Graphics.h"

namespace zx::testing {
namespace {

class Banks : public ::testing::Test {
  protected:
    void SetUp() override { EnterGraphics(pc, frame); }

    std::uint16_t Locate(std::uint16_t x, std::uint16_t y) {
        frame.Pen = screen::Point{x, y};
        return screen::LocatePen(pc, frame);
    }

    machine::VirtualPc pc;
    screen::FrameBuffer frame;
};

TEST_F(Banks, GraphicsModeSetsTheGraphicsController) {
    EXPECT_TRUE(pc.video().graphicsMode());
    EXPECT_EQ(frame.WindowFactor, 1);
    EXPECT_EQ(pc.ports().graphicsControllerRegister(1), 0x00);
    EXPECT_EQ(pc.ports().graphicsControllerRegister(5), 0x40);
    EXPECT_EQ(pc.ports().graphicsControllerRegister(3), 0x00);
    EXPECT_EQ(pc.ports().graphicsControllerRegister(8), 0xFF);
}

TEST_F(Banks, PixelsLandInTheirBankAndOffset) {
    struct Case {
        std::uint16_t x, y;
        std::uint8_t bank;
        std::uint16_t offset;
    };
    for (const Case& c :
         {Case{0, 0, 0, 0}, Case{255, 102, 0, 65535}, Case{256, 102, 1, 0},
          Case{511, 204, 1, 65535}, Case{512, 204, 2, 0}, Case{128, 307, 3, 0},
          Case{383, 409, 3, 65535}, Case{384, 409, 4, 0}, Case{639, 479, 4, 45055}}) {
        EXPECT_EQ(Locate(c.x, c.y), c.offset) << c.x << "," << c.y;
        EXPECT_EQ(frame.CurrentBank, c.bank) << c.x << "," << c.y;
        EXPECT_EQ(pc.video().windowPosition(), c.bank) << c.x << "," << c.y;
        // What is written at the offset is that pixel on the screen.
        screen::WriteWindow(pc, c.offset, 0xA5);
        EXPECT_EQ(Pixel(pc, c.x, c.y), 0xA5) << c.x << "," << c.y;
    }
}

TEST_F(Banks, WindowMovesOnlyWhenTheBankChanges) {
    const std::uint32_t start = pc.video().windowSwitchCount();
    for (std::uint16_t x = 0; x < 256; ++x) {
        Locate(x, 102);  // all of bank 0, which the window already shows
    }
    EXPECT_EQ(pc.video().windowSwitchCount(), start);
    for (std::uint16_t x = 256; x < 640; ++x) {
        Locate(x, 102);  // the rest of the row: bank 1
    }
    EXPECT_EQ(pc.video().windowSwitchCount(), start + 1);
}

TEST_F(Banks, SetBankSwitchesEvenToTheCurrentBank) {
    const std::uint32_t start = pc.video().windowSwitchCount();
    screen::SetBank(pc, frame, 0);
    screen::SetBank(pc, frame, 0);
    EXPECT_EQ(pc.video().windowSwitchCount(), start + 2);
    screen::SetBank(pc, frame, 3);
    EXPECT_EQ(frame.CurrentBank, 3);
    EXPECT_EQ(pc.video().windowPosition(), 3);
}

TEST_F(Banks, PenAndCursorPenInDifferentBanksSwitchOnEveryCall) {
    frame.Pen = screen::Point{300, 110};      // bank 1
    frame.CursorPen = screen::Point{10, 10};  // bank 0
    const std::uint32_t start = pc.video().windowSwitchCount();
    for (int i = 0; i < 3; ++i) {
        screen::LocatePen(pc, frame);
        screen::LocateCursorPen(pc, frame);
    }
    EXPECT_EQ(pc.video().windowSwitchCount(), start + 6);
    EXPECT_EQ(frame.CurrentBank, 0);
}

TEST(WindowFactor, FollowsTheGranularity) {
    struct Case {
        std::uint16_t granularityKb;
        std::uint8_t factor;
        std::uint16_t bank3Position;
    };
    for (const Case& c : {Case{64, 1, 3}, Case{16, 4, 12}, Case{4, 16, 48}, Case{1, 64, 192}}) {
        machine::VirtualPcOptions options;
        options.granularityKb = c.granularityKb;
        machine::VirtualPc pc(options);
        screen::FrameBuffer frame;
        EnterGraphics(pc, frame);
        EXPECT_EQ(frame.WindowFactor, c.factor) << c.granularityKb;
        screen::SetBank(pc, frame, 3);
        EXPECT_EQ(pc.video().windowPosition(), c.bank3Position) << c.granularityKb;
        // The window really shows bank 3 then.
        screen::WriteWindow(pc, 0, 0x3C);
        EXPECT_EQ(pc.video().byteAt(3 * 65536), 0x3C) << c.granularityKb;
    }
}

// A refused mode, and a window that can't be placed on 64 KB banks, both
// give false with the screen back in text mode, cleared for the reader's
// message.
TEST(EnterGraphicsMode, GivesFalseInTextModeWhenTheModeCantBeUsed) {
    struct Case {
        const char* name;
        bool vesa;
        std::uint16_t granularityKb;
    };
    for (const Case& c : {Case{"no VESA", false, 64}, Case{"granularity 0", true, 0},
                          Case{"granularity 65", true, 65}, Case{"granularity 48", true, 48}}) {
        machine::VirtualPcOptions options;
        options.vesa = c.vesa;
        options.granularityKb = c.granularityKb;
        machine::VirtualPc pc(options);
        screen::FrameBuffer frame;
        pc.DosPrint("leftover text$");
        EXPECT_FALSE(EnterGraphics(pc, frame)) << c.name;
        EXPECT_FALSE(pc.video().graphicsMode()) << c.name;
        EXPECT_EQ(pc.text().character(0, 0), ' ') << c.name;
        EXPECT_EQ(pc.text().cursorRow(), 0) << c.name;
        EXPECT_EQ(pc.text().cursorColumn(), 0) << c.name;
    }
}

TEST(Palette, ApplyPaletteDropsTheLowTwoBits) {
    machine::VirtualPc pc;
    screen::FrameBuffer frame;
    frame.PaletteBuffer[0] = 255;
    frame.PaletteBuffer[1] = 4;
    frame.PaletteBuffer[2] = 3;
    frame.PaletteBuffer[255 * 3 + 0] = 0x84;
    frame.PaletteBuffer[255 * 3 + 1] = 0x40;
    frame.PaletteBuffer[255 * 3 + 2] = 0x0B;
    screen::ApplyPalette(pc, frame);
    EXPECT_EQ(pc.ports().dac(0), (std::array<std::uint8_t, 3>{63, 1, 0}));
    EXPECT_EQ(pc.ports().dac(255), (std::array<std::uint8_t, 3>{0x21, 0x10, 0x02}));

    screen::BlackOutPalette(pc);
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(pc.ports().dac(static_cast<std::uint8_t>(i)),
                  (std::array<std::uint8_t, 3>{0, 0, 0}));
    }
    screen::SetPaletteEntry(pc, 0xE7, 0xFF, 63, 0x40);
    EXPECT_EQ(pc.ports().dac(0xE7), (std::array<std::uint8_t, 3>{63, 63, 0}));
}

}  // namespace
}  // namespace zx::testing
