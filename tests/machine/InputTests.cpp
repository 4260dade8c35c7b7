#include <gtest/gtest.h>

#include <vector>

#include "machine/VirtualPc.h"
#include "platform/ScanCodes.h"

namespace zx::machine {
namespace {

TEST(Keyboard, HoldsFifteenKeysInOrderAndDropsTheRest) {
    VirtualPc pc;
    for (std::uint8_t i = 1; i <= 15; ++i) {
        EXPECT_TRUE(pc.pushKey(i, static_cast<std::uint8_t>('a' + i)));
    }
    EXPECT_FALSE(pc.pushKey(key::Down, 0));
    EXPECT_EQ(pc.keyboard().size(), 15U);

    EXPECT_TRUE(pc.BiosKeyWaiting());
    EXPECT_EQ(pc.keyboard().size(), 15U);  // the test leaves the key
    for (std::uint8_t i = 1; i <= 15; ++i) {
        const KeyPress key = pc.BiosReadKey();
        EXPECT_EQ(key.scanCode, i);
        EXPECT_EQ(key.character, 'a' + i);
    }
    EXPECT_FALSE(pc.BiosKeyWaiting());
}

TEST(Keyboard, AReadOnAnEmptyBufferWaitsOnTheHookUntilAKeyComes) {
    VirtualPc pc;
    EXPECT_THROW(pc.BiosReadKey(), WaitingForKey);

    std::vector<PollKind> polls;
    pc.setPollHook([&](PollKind kind) {
        polls.push_back(kind);
        if (polls.size() == 3) {
            pc.pushKey(key::Enter, 0x0D);
        }
    });
    EXPECT_EQ(pc.BiosReadKey().scanCode, key::Enter);
    EXPECT_EQ(polls, std::vector<PollKind>(3, PollKind::KeyRead));
}

TEST(Keyboard, TheHookRunsBeforeTheServiceAnswers) {
    VirtualPc pc;
    pc.setPollHook([&](PollKind kind) {
        if (kind == PollKind::KeyTest) {
            pc.pushKey(key::Esc, 0x1B);
        } else if (kind == PollKind::MouseQuery) {
            pc.moveMouse(10, 20);
        }
    });
    EXPECT_TRUE(pc.BiosKeyWaiting());
    const MouseState state = pc.MouseQuery();
    EXPECT_EQ(state.x, 10);
    EXPECT_EQ(state.y, 20);
}

struct ClampCase {
    int moveX;
    int moveY;
    std::uint16_t x;
    std::uint16_t y;
};

class MouseClamp : public ::testing::TestWithParam<ClampCase> {};

TEST_P(MouseClamp, MovesStayInsideTheRanges) {
    const ClampCase& c = GetParam();
    VirtualPc pc;
    ASSERT_NE(pc.MouseReset(), 0);
    pc.MouseHorizontalRange(3, 98);
    pc.MouseVerticalRange(0, 470);
    pc.moveMouse(c.moveX, c.moveY);
    EXPECT_EQ(pc.mouse().x(), c.x);
    EXPECT_EQ(pc.mouse().y(), c.y);
    pc.MouseSetPosition(static_cast<std::uint16_t>(std::max(c.moveX, 0)),
                        static_cast<std::uint16_t>(std::max(c.moveY, 0)));
    const MouseState state = pc.MouseQuery();
    EXPECT_EQ(state.x, c.x);
    EXPECT_EQ(state.y, c.y);
}

INSTANTIATE_TEST_SUITE_P(Cases, MouseClamp,
                         ::testing::Values(ClampCase{50, 100, 50, 100}, ClampCase{0, 0, 3, 0},
                                           ClampCase{-40, -5, 3, 0}, ClampCase{99, 471, 98, 470},
                                           ClampCase{639, 479, 98, 470},
                                           ClampCase{3, 470, 3, 470}));

TEST(Mouse, SettingARangeClampsTheCurrentPosition) {
    VirtualPc pc;
    pc.MouseReset();
    pc.moveMouse(600, 450);
    pc.MouseHorizontalRange(3, 98);
    EXPECT_EQ(pc.mouse().x(), 98);
    pc.MouseVerticalRange(470, 0);  // swapped
    EXPECT_EQ(pc.mouse().minY(), 0);
    EXPECT_EQ(pc.mouse().maxY(), 470);
    EXPECT_EQ(pc.mouse().y(), 450);
    pc.MouseVerticalRange(0, 100);
    EXPECT_EQ(pc.mouse().y(), 100);
}

TEST(Mouse, ButtonsReportLeftRightAndMiddleBits) {
    VirtualPc pc;
    pc.MouseReset();
    pc.setMouseButtons(MouseLeftButton | MouseMiddleButton | 0x80);
    EXPECT_EQ(pc.MouseQuery().buttons, MouseLeftButton | MouseMiddleButton);
}

TEST(Mouse, WithoutADriverResetGivesZeroAndNothingMoves) {
    VirtualPcOptions options;
    options.mouse = false;
    VirtualPc pc(options);
    EXPECT_EQ(pc.MouseReset(), 0);
    pc.MouseHorizontalRange(3, 98);
    const MouseState state = pc.MouseQuery();
    EXPECT_EQ(state.x, 0);
    EXPECT_EQ(state.buttons, 0);
}

}  // namespace
}  // namespace zx::machine
