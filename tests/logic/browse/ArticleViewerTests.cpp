// The article viewer, run whole: pages, their limits, and the keys and
// buttons that do nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "machine/VirtualPc.h"
#include "support/ObservedPlatform.h"
#include "support/ReaderSession.h"
#include "support/Screens.h"
#include "support/TestArticles.h"

namespace zx::testing {
namespace {

std::string TwoDigits(int n) {
    return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
}

// Expects page `page` of the article: its counter and its lines, and an
// empty window below them.
auto ShowsPage(int article, int page, int pages) {
    return [=](machine::VirtualPc& pc) {
        const std::string counter = TwoDigits(page) + "/" + TwoDigits(pages);
        EXPECT_TRUE(CounterShows(pc, counter)) << "counter " << counter;
        const int lines = std::min(35, TestArticleLines(article, page));
        for (int row = 0; row < lines; ++row) {
            EXPECT_TRUE(ArticleLineShows(pc, row, TestArticleLine(article, page, row + 1)))
                << "article " << article << " page " << page << " row " << row;
        }
        for (int row = lines; row <= 35; ++row) {
            EXPECT_TRUE(ArticleRowEmpty(pc, row))
                << "article " << article << " page " << page << " row " << row;
        }
    };
}

// Records the frame and the redraw count, then checks that neither changed.
struct Unchanged {
    ReaderSession& session;
    std::vector<std::uint8_t> frame;
    int moves = 0;

    auto Keep() {
        return [this](machine::VirtualPc& pc) {
            frame = FrameCopy(pc);
            moves = session.SnapshotMoves();
        };
    }
    auto Check(const char* what) {
        return [this, what](machine::VirtualPc& pc) {
            EXPECT_EQ(session.SnapshotMoves(), moves) << what << ": drawn again";
            const std::vector<std::uint8_t> now = FrameCopy(pc);
            const auto first = std::mismatch(now.begin(), now.end(), frame.begin()).first;
            EXPECT_TRUE(first == now.end())
                << what << ": the screen changed at pixel " << (first - now.begin()) % 640 << ","
                << (first - now.begin()) / 640;
        };
    }
};

TEST(ArticleViewer, PagesForwardAndBackWithinTheArticle) {
    ReaderSession session;
    ScriptedInput& script = session.OpenArticle(17);
    Unchanged unchanged{session, {}, 0};
    // Page 1 holds 40 lines; 35 are drawn, and page 2 starts where the
    // record says, not where the drawing stopped.
    script.inspect(ShowsPage(17, 1, 5)).inspect(unchanged.Keep());
    script.key(key::Up).click(at::LeftX, at::LeftY).key(key::Home).mouse(98, 240);
    script.inspect(unchanged.Check("page 1: Up, the left arrow, Home"));
    script.key(key::Down).inspect(ShowsPage(17, 2, 5));
    script.click(at::RightX, at::RightY).inspect(ShowsPage(17, 3, 5));
    script.key(key::Up).inspect(ShowsPage(17, 2, 5));
    script.click(at::LeftX, at::LeftY).inspect(ShowsPage(17, 1, 5));
    script.key(key::End).mouse(98, 240).inspect(ShowsPage(17, 5, 5)).inspect(unchanged.Keep());
    script.key(key::Down).click(at::RightX, at::RightY).key(key::End).mouse(98, 240);
    script.inspect(unchanged.Check("last page: Down, the right arrow, End"));
    script.key(key::Up).key(key::Up).inspect(ShowsPage(17, 3, 5));
    script.inspect(unchanged.Keep()).key(key::Home).inspect(ShowsPage(17, 1, 5));
    script.inspect([&](machine::VirtualPc&) {
        EXPECT_EQ(session.SnapshotMoves() - unchanged.moves, 5) << "Home redraws once";
    });
    EXPECT_TRUE(session.Run().stoppedWaiting);
    EXPECT_TRUE(script.usedUp());
}

TEST(ArticleViewer, OnePageArticleIsNeverDrawnAgain) {
    ReaderSession session;
    ScriptedInput& script = session.OpenArticle(2);
    Unchanged unchanged{session, {}, 0};
    script.inspect(ShowsPage(2, 1, 1)).inspect(unchanged.Keep());
    script.key(key::Down).key(key::Up).key(key::Home).key(key::End);
    script.click(at::RightX, at::RightY).click(at::LeftX, at::LeftY).mouse(98, 240);
    script.inspect(unchanged.Check("one page"));
    EXPECT_TRUE(session.Run().stoppedWaiting);
    EXPECT_TRUE(script.usedUp());
}

TEST(ArticleViewer, OtherKeysAndButtonsDoNothing) {
    ReaderSession session;
    ScriptedInput& script = session.OpenArticle(1);
    Unchanged unchanged{session, {}, 0};
    script.key(key::Down).inspect(ShowsPage(1, 2, 4)).inspect(unchanged.Keep());
    for (const std::uint8_t scanCode :
         {key::PgUp, key::PgDn, key::Left, key::Right, key::Enter, key::Space, key::F1}) {
        script.key(scanCode);
    }
    script.click(at::EnterX, at::EnterY).click(at::OtherX, at::OtherY).click(30, 200);
    script.mouse(98, 240).inspect(unchanged.Check("keys and buttons without an action"));
    EXPECT_TRUE(session.Run().stoppedWaiting);
    EXPECT_TRUE(script.usedUp());
}

TEST(ArticleViewer, EveryPageStartsInTheNormalColourOnAFreshScreen) {
    ReaderSession session;
    // Article 54's last page is short; the page before it is full.
    ScriptedInput& script = session.OpenArticle(54);
    script.key(key::End).key(key::Up).inspect(ShowsPage(54, 7, 8));
    script.key(key::Down).inspect(ShowsPage(54, 8, 8));
    script.inspect([](machine::VirtualPc& pc) {
        // The line's colour code is 0Eh: the first glyph is in FCh.
        bool normal = false;
        for (int y = 16; y < 28 && !normal; ++y) {
            for (int x = 113; x < 121; ++x) {
                normal = normal || pc.video().frame()[y * 640 + x] == 0xFC;
            }
        }
        EXPECT_TRUE(normal);
    });
    EXPECT_TRUE(session.Run().stoppedWaiting);
    EXPECT_TRUE(script.usedUp());
}

TEST(ArticleViewer, RightButtonLeavesAtOnceEvenOverAButton) {
    for (const std::uint16_t buttons :
         {std::uint16_t{MouseRightButton}, std::uint16_t{MouseLeftButton | MouseRightButton}}) {
        ReaderSession session;
        ScriptedInput& script = session.OpenArticle(5);
        script.mouse(at::SaveX, at::SaveY).buttons(buttons).buttons(0);
        script.inspect([](machine::VirtualPc& pc) {
            EXPECT_TRUE(CounterShows(pc, "01/03"));
            EXPECT_EQ(MarkedEntry(pc, 1), 5);
        });
        EXPECT_TRUE(session.Run().stoppedWaiting) << buttons;
        EXPECT_TRUE(script.usedUp()) << buttons;
        EXPECT_FALSE(std::filesystem::exists(session.directory() / "CIKK_005.ZX1")) << buttons;
    }
}

TEST(ArticleViewer, ExitButtonAndEscLeaveToTheContents) {
    for (const bool button : {false, true}) {
        ReaderSession session;
        ScriptedInput& script = session.OpenArticle(27);
        script.key(key::Down);
        if (button) {
            script.click(at::ExitX, at::ExitY);
        } else {
            script.key(key::Esc);
        }
        script.inspect([](machine::VirtualPc& pc) {
            EXPECT_TRUE(CounterShows(pc, "02/03"));
            EXPECT_EQ(MarkedEntry(pc, 2), 1);
        });
        // Opening it again starts on page 1.
        script.key(key::Enter).inspect(ShowsPage(27, 1, 2));
        EXPECT_TRUE(session.Run().stoppedWaiting) << button;
        EXPECT_TRUE(script.usedUp()) << button;
    }
}

// A failed read of the article shows nothing stale: the contents come back.
TEST(ArticleViewer, ArticleThatCantBeReadIsNotShown) {
    ReaderSession session;
    bool failing = false;
    ObservedPlatform observed(session.pc(), [](std::string_view, machine::VirtualPc&) {});
    observed.failRead = [&](std::uint16_t count) { return failing && count == 35000; };
    ScriptedInput& script = session.script();
    script.key(key::Down).inspect([&](machine::VirtualPc&) { failing = true; }).key(key::Enter);
    script.inspect([&](machine::VirtualPc& pc) {
        failing = false;
        EXPECT_TRUE(CounterShows(pc, "01/03"));
        EXPECT_EQ(MarkedEntry(pc, 1), 2);
    });
    script.key(key::Enter).inspect(ShowsPage(2, 1, 1));
    EXPECT_TRUE(RunReaderOn(observed).stoppedWaiting);
    EXPECT_TRUE(script.usedUp());
}

}  // namespace
}  // namespace zx::testing
