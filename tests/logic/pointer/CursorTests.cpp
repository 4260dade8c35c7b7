// The software cursor: drawing, saving and erasing through the CursorPen,
// and moving it to where the driver reports.

#include <gtest/gtest.h>

#include "machine/VirtualPc.h"
#include "pointer/Cursor.h"
#include "pointer/Mouse.h"
#include "pointer/PointerState.h"
#include "screen/Banks.h"
#include "support/Graphics.h"

namespace zx::testing {
namespace {

int Background(int x, int y) {
    return 0x40 + (x * 3 + y) % 64;
}

class Cursor : public ::testing::Test {
  protected:
    void SetUp() override {
        EnterGraphics(pc, frame);
        FillFrame(pc, frame, Background);
    }

    machine::VirtualPc pc;
    screen::FrameBuffer frame;
    pointer::PointerState pointer;
};

TEST_F(Cursor, ShowDrawsTheSpriteAndEraseBringsTheBackgroundBack) {
    pointer.CursorPosition = screen::Point{40, 200};
    pointer::ShowCursor(pc, frame, pointer);
    for (int row = 0; row < 12; ++row) {
        for (int column = 0; column < 8; ++column) {
            const int x = 40 + column, y = 200 + row;
            const std::uint8_t sprite = pointer::CursorSprite[row * 8 + column];
            const int expected = sprite == 0 ? Background(x, y) : sprite == 2 ? 0 : 0xE7;
            ASSERT_EQ(Pixel(pc, x, y), expected) << column << "," << row;
            ASSERT_EQ(pointer.CursorBackground[row * 8 + column], Background(x, y));
        }
    }
    // The walk leaves the CursorPen below the cell's bottom-left pixel.
    EXPECT_EQ(frame.CursorPen.x, 40);
    EXPECT_EQ(frame.CursorPen.y, 212);

    pointer::EraseCursor(pc, frame, pointer);
    for (int y = 195; y < 220; ++y) {
        for (int x = 35; x < 55; ++x) {
            ASSERT_EQ(Pixel(pc, x, y), Background(x, y)) << x << "," << y;
        }
    }
}

TEST_F(Cursor, RowsBelowTheFrameAreNeitherWrittenSavedNorRestored) {
    for (const std::uint16_t y : {std::uint16_t{469}, std::uint16_t{470}}) {
        PutPixel(pc, frame, 50, 480, 0x11);  // unseen memory under the cell's lower rows
        PutPixel(pc, frame, 50, 481, 0x12);
        pointer.CursorPosition = screen::Point{48, y};
        pointer::ShowCursor(pc, frame, pointer);
        EXPECT_EQ(Pixel(pc, 51, 479), 0xE7) << y;  // sprite row 10 or 9, column 3
        EXPECT_EQ(pc.video().byteAt(480 * 640 + 50), 0x11) << y;
        EXPECT_EQ(pc.video().byteAt(481 * 640 + 50), 0x12) << y;
        EXPECT_EQ(frame.CursorPen.y, y + 12) << y;
        PutPixel(pc, frame, 50, 480, 0x21);
        pointer::EraseCursor(pc, frame, pointer);
        EXPECT_EQ(pc.video().byteAt(480 * 640 + 50), 0x21) << y;
        EXPECT_EQ(Pixel(pc, 51, 479), Background(51, 479)) << y;
    }
}

TEST_F(Cursor, AWalkSwitchesTheWindowAtMostTwice) {
    // Bank 1 begins at (256, 102): rows 102 and 103 of x 60 lie in different banks.
    screen::SetBank(pc, frame, 4);
    pointer.CursorPosition = screen::Point{60, 97};
    const std::uint32_t before = pc.video().windowSwitchCount();
    pointer::SaveCursorBackground(pc, frame, pointer);
    EXPECT_EQ(pc.video().windowSwitchCount() - before, 2u);
    pointer::DrawCursor(pc, frame, pointer);
    EXPECT_EQ(pc.video().windowSwitchCount() - before, 4u);
    EXPECT_EQ(Pixel(pc, 62, 102), 0);  // sprite rows 5 and 6, in the two banks
    EXPECT_EQ(Pixel(pc, 60, 103), 0xE7);
}

TEST_F(Cursor, MoveCursorTakesTheSecondReadingAndSetsTheDriverToIt) {
    pointer::ConfineMouse(pc);
    pc.moveMouse(30, 100);
    pointer.CursorPosition = screen::Point{10, 10};
    pointer::ShowCursor(pc, frame, pointer);
    // The driver reports a new place by the time it is read again.
    pc.setPollHook([&](machine::PollKind kind) {
        if (kind == machine::PollKind::MouseQuery) {
            pc.moveMouse(70, 300);
        }
    });
    pointer::MoveCursor(pc, frame, pointer);
    pc.setPollHook(nullptr);

    EXPECT_EQ(pointer.CursorPosition.x, 70);
    EXPECT_EQ(pointer.CursorPosition.y, 300);
    EXPECT_EQ(pc.mouse().x(), 70);
    EXPECT_EQ(pc.mouse().y(), 300);
    EXPECT_EQ(Pixel(pc, 10, 16), Background(10, 16));  // the old place is clean
    EXPECT_EQ(Pixel(pc, 70, 306), 0xE7);
}

TEST(ConfineMouse, KeepsThePointerInThePanel) {
    machine::VirtualPc pc;
    pointer::ConfineMouse(pc);
    EXPECT_EQ(pc.mouse().minX(), 3);
    EXPECT_EQ(pc.mouse().maxX(), 98);
    EXPECT_EQ(pc.mouse().minY(), 0);
    EXPECT_EQ(pc.mouse().maxY(), 470);
    pc.moveMouse(600, 479);
    EXPECT_EQ(pc.mouse().x(), 98);
    EXPECT_EQ(pc.mouse().y(), 470);
}

TEST(DetectMouse, ReportsTheDriver) {
    machine::VirtualPc with;
    EXPECT_TRUE(pointer::DetectMouse(with));
    machine::VirtualPcOptions options;
    options.mouse = false;
    machine::VirtualPc without(options);
    EXPECT_FALSE(pointer::DetectMouse(without));
}

}  // namespace
}  // namespace zx::testing
