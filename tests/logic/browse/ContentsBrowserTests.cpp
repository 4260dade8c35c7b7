// The contents browser, run whole: pages, the selection, keys and buttons.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/VirtualPc.h"
#include "support/ReaderSession.h"
#include "support/Screens.h"
#include "support/TestArticles.h"

namespace zx::testing {
namespace {

// Expects the contents page with the counter and the one marked entry.
auto Shows(int page, int entry) {
    return [page, entry](machine::VirtualPc& pc) {
        // Appended, not "0" + a temporary, which GCC 12's optimiser takes
        // for an overlapping copy (-Wrestrict).
        std::string counter = "0";
        counter += std::to_string(page);
        counter += "/03";
        EXPECT_TRUE(CounterShows(pc, counter)) << "counter " << counter;
        EXPECT_EQ(MarkedEntry(pc, page), entry) << "page " << page;
    };
}

TEST(ContentsBrowser, StartsOnPage1WithEntry1Marked) {
    ReaderSession session;
    session.script().inspect(Shows(1, 1)).inspect([](machine::VirtualPc& pc) {
        EXPECT_EQ(BandOf(pc, 1, 2), Band::Unmarked);
        // The cursor is on the screen, in the panel.
        int cursorPixels = 0;
        for (int i = 0; i < 640 * 480; ++i) {
            cursorPixels += pc.video().frame()[i] == 0xE7;
        }
        EXPECT_EQ(cursorPixels, 18);  // the sprite's pixels of value 1
    });
    EXPECT_TRUE(session.Run().stoppedWaiting);
    EXPECT_TRUE(session.script().usedUp());
}

TEST(ContentsBrowser, MovingPastTheLastOrFirstEntryTurnsThePage) {
    ReaderSession session;
    ScriptedInput& script = session.script();
    for (int i = 1; i < 26; ++i) {
        script.key(key::Down);
    }
    script.inspect(Shows(1, 26)).key(key::Down).inspect(Shows(2, 1));
    script.key(key::Up).inspect(Shows(1, 26)).key(key::Down);
    for (int i = 1; i < 25; ++i) {
        script.key(key::Down);
    }
    script.inspect(Shows(2, 25)).key(key::Down).inspect(Shows(3, 1));
    script.key(key::Up).inspect(Shows(2, 25));
    EXPECT_TRUE(session.Run().stoppedWaiting);
    EXPECT_TRUE(script.usedUp());
}

TEST(ContentsBrowser, NothingChangesBeforeTheFirstAndAfterTheLastEntry) {
    ReaderSession session;
    ScriptedInput& script = session.script();
    std::vector<std::uint8_t> before;
    int movesBefore = 0;
    auto keep = [&](machine::VirtualPc& pc) {
        before = FrameCopy(pc);
        movesBefore = session.SnapshotMoves();
    };
    auto unchanged = [&](machine::VirtualPc& pc) {
        EXPECT_EQ(FrameCopy(pc), before);
        EXPECT_EQ(session.SnapshotMoves(), movesBefore);
    };
    script.inspect(keep).key(key::Up).key(key::Left).click(at::LeftX, at::LeftY).mouse(98, 240);
    script.inspect(unchanged);
    for (int i = 1; i < 58; ++i) {
        script.key(key::Down);
    }
    script.inspect(Shows(3, 7)).inspect(keep).key(key::Down).key(key::Right);
    script.inspect(unchanged);
    EXPECT_TRUE(session.Run().stoppedWaiting);
    EXPECT_TRUE(script.usedUp());
}

TEST(ContentsBrowser, ArrowKeysAndArrowButtonsMoveTheSelection) {
    ReaderSession session;
    ScriptedInput& script = session.script();
    script.key(key::Right).inspect(Shows(1, 2)).key(key::Down).inspect(Shows(1, 3));
    script.key(key::Left).inspect(Shows(1, 2)).key(key::Up).inspect(Shows(1, 1));
    script.click(at::RightX, at::RightY).inspect(Shows(1, 2));
    script.click(at::RightX, at::RightY, MouseRightButton).inspect(Shows(1, 3));
    script.click(at::LeftX, at::LeftY).inspect(Shows(1, 2));
    script.click(at::LeftX, at::LeftY, MouseRightButton).inspect(Shows(1, 1));
    // The keypad gives the cursor keys' scan codes, with Num Lock's digits.
    script.key(key::Down, '2').inspect(Shows(1, 2)).key(key::Right, '6').inspect(Shows(1, 3));
    script.key(key::Up, '8').inspect(Shows(1, 2)).key(key::Left, '4').inspect(Shows(1, 1));
    EXPECT_TRUE(session.Run().stoppedWaiting);
    EXPECT_TRUE(script.usedUp());
}

TEST(ContentsBrowser, EnterOpensTheArticleAndEscComesBackToTheSameEntry) {
    for (const bool button : {false, true}) {
        ReaderSession session;
        ScriptedInput& script = session.script();
        for (int i = 1; i < 31; ++i) {
            script.key(key::Down);
        }
        script.inspect(Shows(2, 5));
        if (button) {
            script.click(at::EnterX, at::EnterY);
        } else {
            script.key(key::Enter);
        }
        script.inspect([](machine::VirtualPc& pc) {
            EXPECT_TRUE(CounterShows(pc, "01/02"));
            EXPECT_TRUE(ArticleLineShows(pc, 0, TestArticleLine(31, 1, 1)));
        });
        script.key(key::Esc).inspect(Shows(2, 5));
        EXPECT_TRUE(session.Run().stoppedWaiting) << button;
        EXPECT_TRUE(script.usedUp()) << button;
    }
}

TEST(ContentsBrowser, ButtonsWithoutActionOnlyTurnTheCursorRed) {
    ReaderSession session;
    ScriptedInput& script = session.script();
    struct Place {
        int x, y;
    };
    for (const Place& place : {Place{at::SaveX, at::SaveY}, Place{at::OtherX, at::OtherY},
                               Place{56, 400}, Place{30, 200}}) {
        script.mouse(place.x, place.y)
            .buttons(MouseLeftButton)
            .inspectAtOnce([](machine::VirtualPc& pc) {
                EXPECT_EQ(pc.ports().dac(0xE7), (std::array<std::uint8_t, 3>{63, 0, 0}));
            });
        script.buttons(0).inspect([](machine::VirtualPc& pc) {
            EXPECT_EQ(pc.ports().dac(0xE7), (std::array<std::uint8_t, 3>{63, 63, 63}));
        });
        script.inspect(Shows(1, 1));
    }
    EXPECT_TRUE(session.Run().stoppedWaiting);
    EXPECT_TRUE(script.usedUp());
}

TEST(ContentsBrowser, KeyWithoutActionLeavesTheScreenAndTheCursorAsTheyAre) {
    ReaderSession session;
    ScriptedInput& script = session.script();
    std::vector<std::uint8_t> before;
    script.inspect([&](machine::VirtualPc& pc) { before = FrameCopy(pc); });
    script.key(key::Space).key(key::F1).key(key::PgDn);
    script.inspect([&](machine::VirtualPc& pc) { EXPECT_EQ(FrameCopy(pc), before); });
    // Moving the mouse then leaves no trace of the cursor at its old place.
    // The test main screen's panel is 20h + y mod 5 there.
    script.mouse(40, 300).inspect([&](machine::VirtualPc& pc) {
        for (int y = 0; y < 480; ++y) {
            for (int x = 0; x < 640; ++x) {
                const bool newCell = x >= 40 && x < 48 && y >= 300 && y < 312;
                const bool oldCell = x >= 98 && x < 106 && y >= 240 && y < 252;
                const std::uint8_t shown = pc.video().frame()[y * 640 + x];
                if (oldCell) {
                    ASSERT_EQ(shown, x < 110 ? 0x20 + y % 5 : 0) << x << "," << y;
                } else if (!newCell) {
                    ASSERT_EQ(shown, before[static_cast<std::size_t>(y * 640 + x)])
                        << x << "," << y;
                }
            }
        }
    });
    EXPECT_TRUE(session.Run().stoppedWaiting);
    EXPECT_TRUE(script.usedUp());
}

TEST(ContentsBrowser, KeysWaitWhileTheMouseMoves) {
    ReaderSession session;
    machine::VirtualPc& pc = session.pc();
    // Instead of the script: keys for the start screen and the title, then a
    // Down key that has to wait while the mouse moves at every query.
    pc.pushKey(key::Space, ' ');
    pc.pushKey(key::Space, ' ');
    int queries = 0;
    std::size_t waitingWhileMoving = 99;
    pc.setPollHook([&](machine::PollKind kind) {
        if (kind != machine::PollKind::MouseQuery) {
            return;
        }
        if (++queries == 1) {
            pc.pushKey(key::Down, 0);
        } else if (queries <= 40) {
            pc.moveMouse(10 + queries, 100 + queries);
            waitingWhileMoving = std::min(waitingWhileMoving, pc.keyboard().size());
        } else if (queries > 200) {
            throw ScriptEnded{};
        }
    });
    EXPECT_TRUE(session.Run().stoppedWaiting);
    EXPECT_EQ(waitingWhileMoving, 1u);
    EXPECT_EQ(pc.keyboard().size(), 0u);
    EXPECT_EQ(MarkedEntry(pc, 1), 2);
}

TEST(ContentsBrowser, EscOrTheExitButtonLeavesThroughTheFarewells) {
    for (const bool button : {false, true}) {
        ReaderSession session;
        ScriptedInput& script = session.script();
        if (button) {
            script.click(at::ExitX, at::ExitY);
        } else {
            script.key(key::Esc);
        }
        script.key(key::Space).key(key::Space);
        const RunOutcome outcome = session.Run();
        EXPECT_TRUE(outcome.terminated) << button;
        EXPECT_EQ(outcome.exitCode, 0) << button;
        EXPECT_TRUE(script.usedUp()) << button;
        EXPECT_FALSE(session.pc().video().graphicsMode());
    }
}

}  // namespace
}  // namespace zx::testing
