// The button panel: the hit test at the cursor's hit point, and the red
// cursor while a button is held.

#include <gtest/gtest.h>

#include "machine/VirtualPc.h"
#include "pointer/Buttons.h"
#include "pointer/Cursor.h"
#include "pointer/Mouse.h"
#include "support/Graphics.h"

namespace zx::testing {
namespace {

TEST(HitTest, HitPointIs12RowsBelowTheCursor) {
    machine::VirtualPc pc;
    screen::FrameBuffer frame;
    pointer::PointerState pointer;
    EnterGraphics(pc, frame);
    struct Case {
        std::uint16_t x, y;  // the cursor's top-left corner
        std::uint8_t button;
    };
    for (const Case& c : {
             Case{9, 383, 2},  Case{54, 406, 2}, Case{9, 395, 2},  Case{9, 382, 0},
             Case{8, 390, 0},  Case{55, 390, 0}, Case{57, 390, 0}, Case{58, 383, 1},
             Case{98, 406, 1}, Case{20, 407, 0}, Case{20, 408, 0}, Case{20, 409, 3},
             Case{54, 432, 3}, Case{58, 409, 4}, Case{98, 432, 4}, Case{20, 433, 0},
             Case{20, 436, 0}, Case{9, 437, 5},  Case{54, 460, 5}, Case{58, 437, 6},
             Case{98, 460, 6}, Case{20, 461, 0}, Case{60, 470, 0}, Case{3, 0, 0},
         }) {
        pointer.CursorPosition = screen::Point{c.x, c.y};
        pointer::ShowCursor(pc, frame, pointer);
        pointer::HitTest(frame, pointer);
        EXPECT_EQ(pointer.ButtonId, c.button) << c.x << "," << c.y;
        pointer::EraseCursor(pc, frame, pointer);
    }
}

TEST(ClickFeedback, CursorIsRedWhileHeldThenWhite) {
    machine::VirtualPc pc;
    screen::FrameBuffer frame;
    frame.PaletteBuffer[0xE7 * 3] = 0xF0;
    int polls = 0;
    std::array<std::uint8_t, 3> whileHeld{};
    pc.setMouseButtons(MouseLeftButton | MouseRightButton);
    pc.setPollHook([&](machine::PollKind) {
        if (++polls == 3) {
            whileHeld = pc.ports().dac(0xE7);
            pc.setMouseButtons(MouseRightButton);  // one still held
        }
        if (polls == 6) {
            pc.setMouseButtons(MouseMiddleButton);  // the middle one does not count
        }
    });
    pointer::ClickFeedback(pc);
    EXPECT_EQ(polls, 6);
    EXPECT_EQ(whileHeld, (std::array<std::uint8_t, 3>{63, 0, 0}));
    EXPECT_EQ(pc.ports().dac(0xE7), (std::array<std::uint8_t, 3>{63, 63, 63}));
    EXPECT_EQ(frame.PaletteBuffer[0xE7 * 3], 0xF0);
}

TEST(WaitForRelease, MiddleButtonAloneDoesNotHoldItUp) {
    machine::VirtualPc pc;
    pc.setMouseButtons(MouseMiddleButton);
    int polls = 0;
    pc.setPollHook([&](machine::PollKind) { ++polls; });
    pointer::WaitForRelease(pc);
    EXPECT_EQ(polls, 1);
}

}  // namespace
}  // namespace zx::testing
