#include "frontends/shared/ScriptFeed.h"

#include <gtest/gtest.h>

#include <vector>

#include "machine/VirtualPc.h"

namespace zx::frontend {
namespace {

using machine::PollKind;

class Script : public ::testing::Test {
  protected:
    Script() { pc.MouseReset(); }
    // A poll of the program, at which the session delivers twice (again
    // after a sleep); true if the first delivered an input.
    bool poll(PollKind kind) {
        pacer.poll(ViewOf(pc, kind));
        const bool delivered = deliver();
        EXPECT_FALSE(deliver()) << "a second input at one poll";
        return delivered;
    }
    bool deliver() {
        return feed.deliver(pc, pacer, [this](int step) { outputs.push_back(step); });
    }

    machine::VirtualPc pc;
    InputPacer pacer;
    ScriptFeed feed;
    std::vector<int> outputs;
};

TEST_F(Script, StepsGoInOrderOneInputAPollAndAnOutputOnAFinishedScreen) {
    const KeyPress two[] = {{0x1E, 'a'}, {0x30, 'b'}};
    const KeyPress one[] = {{0x2E, 'c'}};
    feed.addKeys(two, 0);
    feed.addMove(30, 40, 1);
    feed.addOutput(2);
    feed.addKeys(one, 3);

    EXPECT_TRUE(poll(PollKind::KeyRead));
    EXPECT_EQ(pc.keyboard().size(), 2U);    // the keys of one step at one poll
    EXPECT_FALSE(poll(PollKind::KeyTest));  // the keys are not taken yet
    EXPECT_EQ(feed.lastInput(), 0);
    pc.BiosReadKey();
    pc.BiosReadKey();
    // The move goes; the output behind it waits although the screen is finished.
    EXPECT_TRUE(poll(PollKind::KeyTest));
    EXPECT_EQ(pc.mouse().x(), 30);
    EXPECT_TRUE(outputs.empty());
    EXPECT_FALSE(poll(PollKind::MouseQuery));  // the program answers the move
    EXPECT_TRUE(outputs.empty());
    EXPECT_EQ(feed.next(), 2);
    // On the finished screen after it the output, and the key behind it.
    EXPECT_TRUE(poll(PollKind::KeyTest));
    EXPECT_EQ(outputs, std::vector<int>{2});
    EXPECT_EQ(pc.keyboard().size(), 1U);
    EXPECT_TRUE(feed.empty());
    EXPECT_EQ(feed.lastInput(), 3);
}

TEST_F(Script, IsUsedUpWhenTheProgramAsksForInputAndNoStepIsLeft) {
    const KeyPress key[] = {{0x1C, 0x0D}};
    feed.addButtons(MouseLeftButton, 0);
    feed.addButtons(MouseLeftButton, 1);  // held again: still a press
    feed.addKeys(key, 2);
    feed.addOutput(3);

    // A press waits for a finished screen: the first mouse query, right
    // after the program set up its screen, is not.
    EXPECT_FALSE(poll(PollKind::MouseQuery));
    EXPECT_FALSE(feed.usedUp(pacer));
    EXPECT_TRUE(poll(PollKind::KeyTest));
    EXPECT_FALSE(poll(PollKind::MouseQuery));  // reads the press
    // The query after it is not finished either: the second press waits as the first did.
    EXPECT_FALSE(poll(PollKind::MouseQuery));
    EXPECT_TRUE(poll(PollKind::KeyTest));
    EXPECT_EQ(feed.lastInput(), 1);
    EXPECT_FALSE(poll(PollKind::MouseQuery));
    EXPECT_TRUE(poll(PollKind::KeyTest));  // the key; the output waits behind it
    EXPECT_FALSE(feed.usedUp(pacer));
    EXPECT_FALSE(poll(PollKind::KeyTest));  // the key is not taken yet
    EXPECT_FALSE(feed.usedUp(pacer));
    pc.BiosReadKey();
    // The output leaves the screen finished and asks for no input: the script is used up there.
    EXPECT_FALSE(poll(PollKind::KeyTest));
    EXPECT_EQ(outputs, std::vector<int>{3});
    EXPECT_TRUE(feed.usedUp(pacer));
    EXPECT_TRUE(pacer.finished());
    EXPECT_EQ(feed.next(), std::nullopt);
}

}  // namespace
}  // namespace zx::frontend
