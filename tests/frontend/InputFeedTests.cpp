#include <gtest/gtest.h>

#include <vector>

#include "frontends/shared/InputFeed.h"
#include "machine/VirtualPc.h"

namespace zx::frontend {
namespace {

class Feed : public ::testing::Test {
  protected:
    Feed() {
        pc.MouseReset();
        pc.MouseHorizontalRange(3, 98);
        pc.MouseVerticalRange(0, 470);
    }
    bool poll(machine::PollKind kind, std::uint64_t now) {
        pacer.poll(ViewOf(pc, kind));
        return feed.deliver(pc, pacer, now, [this](std::uint64_t at) { keyTimes.push_back(at); });
    }
    // The program's key test.
    bool deliver(std::uint64_t now = 0) { return poll(machine::PollKind::KeyTest, now); }
    // The program's mouse query: the hook has run, then the driver answers.
    MouseState query(std::uint64_t now = 0) {
        poll(machine::PollKind::MouseQuery, now);
        return MouseState{pc.mouse().buttons(), pc.mouse().x(), pc.mouse().y()};
    }

    machine::VirtualPc pc;
    InputFeed feed;
    InputPacer pacer;
    std::vector<std::uint64_t> keyTimes;
};

TEST_F(Feed, AClickQuickerThanThePollIsSeenAsPressThenReleaseWhereThePointerWent) {
    feed.addMotion(30, 460);
    feed.press(MouseLeftButton, 30, 460, 0);
    feed.release(MouseLeftButton, 30, 460, 0);
    // The move first; the press waits until a query has seen it.
    MouseState seen = query();
    EXPECT_EQ(seen.x, 30);
    EXPECT_EQ(seen.y, 460);
    EXPECT_EQ(seen.buttons, 0);
    // A key poll delivers the press; the release waits while no query has
    // seen it, however often the program polls the keyboard.
    deliver();
    deliver();
    EXPECT_EQ(pc.mouse().buttons(), MouseLeftButton);
    EXPECT_EQ(query().buttons, MouseLeftButton);
    EXPECT_EQ(query().buttons, 0);
    EXPECT_TRUE(feed.empty());
}

TEST_F(Feed, KeysDoNotWaitBehindAMouseChangeAndKeepTheirTimes) {
    feed.press(MouseLeftButton, 50, 100, 0);
    feed.release(MouseLeftButton, 50, 100, 0);
    feed.addKey({0x1C, 0x0D}, 1234, false);
    EXPECT_TRUE(deliver());
    ASSERT_EQ(pc.keyboard().size(), 1U);
    EXPECT_EQ(pc.BiosReadKey().scanCode, 0x1C);
    EXPECT_EQ(keyTimes, std::vector<std::uint64_t>{1234});
    // The release still waits for a mouse query, or for its time to run out
    // when the program does not look at the mouse.
    EXPECT_EQ(pc.mouse().buttons(), MouseLeftButton);
    deliver(InputFeed::ButtonHoldMicros);
    EXPECT_EQ(pc.mouse().buttons(), 0);
}

TEST_F(Feed, PositionIsSetFromThePointerAndClampedSoNothingDrifts) {
    feed.addMotion(200, 300);  // right of the panel
    EXPECT_EQ(query().x, 98);
    feed.addMotion(40, 300);  // back: the cursor is under the pointer at once
    EXPECT_EQ(query().x, 40);
    feed.addMotion(-5, -5);  // over the bar left and above
    const MouseState seen = query();
    EXPECT_EQ(seen.x, 3);
    EXPECT_EQ(seen.y, 0);
    feed.addMotion(50, 50);
    query();
    feed.press(MouseLeftButton, -20, 60, 0);  // a press over the left bar
    deliver();
    EXPECT_EQ(query().x, 3);
}

TEST_F(Feed, FocusLossLetsGoOfTheButtons) {
    feed.press(MouseLeftButton, 50, 100, 0);
    feed.press(MouseRightButton, 50, 100, 0);
    deliver();
    query();
    deliver();
    query();
    EXPECT_EQ(pc.mouse().buttons(), MouseLeftButton | MouseRightButton);
    feed.releaseAll(0);
    EXPECT_EQ(feed.heldButtons(), 0);
    query();
    EXPECT_EQ(pc.mouse().buttons(), 0);
    EXPECT_EQ(pc.mouse().x(), 50);  // a release without a position leaves it
}

TEST_F(Feed, TypedTextGivesTheKeyItsLayoutCharacter) {
    feed.addKey({0x27, ';'}, 0, true);  // Hungarian layout: this key types é
    feed.addText("\xC3\xA9");
    feed.addKey({0x1F, 's'}, 0, true);
    feed.addText("\xE2\x82\xAC");  // no euro sign in CP437: the map's character stays
    feed.addKey({0x1C, 0x0D}, 0, false);
    feed.addText("x");  // text for a key that does not take any is ignored
    deliver();
    ASSERT_EQ(pc.keyboard().size(), 3U);
    EXPECT_EQ(pc.BiosReadKey().character, 0x82);
    EXPECT_EQ(pc.BiosReadKey().character, 's');
    EXPECT_EQ(pc.BiosReadKey().character, 0x0D);
}

TEST_F(Feed, AFullBiosBufferDropsKeysAsTheBiosDoes) {
    for (int i = 0; i < 20; ++i) {
        feed.addKey({0x50, 0}, static_cast<std::uint64_t>(i), false);
    }
    deliver();
    EXPECT_EQ(pc.keyboard().size(), 15U);
    EXPECT_EQ(keyTimes.size(), 15U);
    EXPECT_TRUE(feed.empty());
}

}  // namespace
}  // namespace zx::frontend
