// Storms of keys and clicks: thousands of random inputs from a seeded
// generator, keys pushed faster than the 15-key buffer takes them, the mouse
// flung about and its buttons pressed over the panel, while the reader pages,
// opens, saves and leaves. At every poll the browser's state must be
// consistent and the ReadBuffer must hold the open article scrambled; the
// screen must carry exactly one marked band while contents are shown; and
// every saved file must be whole and right.

#include <gtest/gtest.h>

#include <random>

#include "HostileIssue.h"
#include "TempDirectory.h"
#include "browse/ContentsBrowser.h"
#include "browse/Highlight.h"
#include "data/DataArea.h"
#include "data/IndexLookup.h"
#include "data/IssueTables.h"
#include "data/Scramble.h"
#include "platform/ScanCodes.h"
#include "pointer/Mouse.h"
#include "support/ScriptedInput.h"
#include "testbed/ComposedReader.h"

namespace zx::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct StormOver {};

// The button rectangles' corners as the cursor's top-left corner sees them.
constexpr int ButtonCorner[6][2] = {{80, 395}, {31, 395}, {31, 421},
                                    {80, 421}, {31, 449}, {80, 449}};

class Storm {
  public:
    Storm(ComposedReader& c, std::uint32_t seed, int events)
        : c_(c), random_(seed), eventsLeft_(events) {}

    int droppedKeys() const { return droppedKeys_; }
    int opened() const { return opened_; }
    int bandChecks() const { return bandChecks_; }

    void onPoll(machine::PollKind kind) {
        CheckState(kind);
        if (eventsLeft_ <= 0) {
            throw StormOver{};
        }
        // Most polls bring something: a burst of keys, a move, a press or a
        // release, as a hand hammering the keyboard and the mouse would.
        if (Roll(4) == 0) {
            return;
        }
        --eventsLeft_;
        const int what = Roll(100);
        if (what < 45) {
            const int burst = Roll(5) == 0 ? 20 : 1;
            for (int i = 0; i < burst; ++i) {
                if (!c_.pc.pushKey(RandomKey(), 0)) {
                    ++droppedKeys_;
                }
            }
        } else if (what < 70) {
            c_.pc.moveMouse(Roll(700) - 30, Roll(540) - 30);
        } else if (what < 85) {
            const int button = Roll(6);
            c_.pc.moveMouse(ButtonCorner[button][0] + Roll(9) - 4,
                            ButtonCorner[button][1] + Roll(9) - 4);
        } else if (what < 95) {
            c_.pc.setMouseButtons(static_cast<std::uint16_t>(Roll(8)));
        } else {
            c_.pc.setMouseButtons(0);
        }
        // A key wait that sees no key would wait for ever: give it one.
        if (kind == machine::PollKind::KeyRead && c_.pc.keyboard().size() == 0) {
            c_.pc.pushKey(RandomKey(), 0);
        }
    }

  private:
    int Roll(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }

    std::uint8_t RandomKey() {
        static constexpr std::uint8_t Keys[] = {key::Down, key::Down, key::Down,  key::Up,
                                                key::Up,   key::Left, key::Right, key::Right,
                                                key::Home, key::End,  key::Enter, key::Enter,
                                                key::S,    key::S,    key::Esc};
        if (Roll(10) == 0) {
            return static_cast<std::uint8_t>(Roll(256));  // any key at all
        }
        return Keys[Roll(sizeof Keys)];
    }

    void CheckState(machine::PollKind kind) {
        const browse::BrowseState& b = c_.browse;
        const std::uint8_t page = b.Pages.ContentsPage;
        ASSERT_GE(page, 1);
        ASSERT_LE(page, data::ContentsPageCount);
        ASSERT_EQ(b.Pages.ContentsPageCount, data::ContentsPageCount);
        ASSERT_EQ(b.PageLines, data::ContentsPageLines(page));
        ASSERT_EQ(b.PageEntries, data::ContentsPageEntries(page));
        ASSERT_EQ(b.PageTextOffset, data::ContentsPageTextOffset(page));
        ASSERT_GE(b.SelectedEntry, 1);
        ASSERT_LE(b.SelectedEntry, b.PageEntries);
        ASSERT_GE(b.PreviousEntry, 1);
        ASSERT_LE(b.PreviousEntry, b.PageEntries);
        ASSERT_EQ(c_.pc.xms().handlesInUse(), 1u);
        ASSERT_EQ(c_.pc.files().openCount(), 1u);

        if (c_.text.ArticleMode) {
            const std::uint8_t article = data::ArticleNumberOf(page, b.SelectedEntry);
            if (article != openArticle_) {
                openArticle_ = article;
                ++opened_;
            }
            ASSERT_GE(b.Pages.ArticlePage, 1);
            ASSERT_LE(b.Pages.ArticlePage, b.Pages.ArticlePageCount);
            ASSERT_EQ(b.Pages.ArticlePageCount, data::ArticlePageCountOf(article));
        } else {
            openArticle_ = 0;
        }
        if (opened_ > 0) {
            CheckReadBufferScrambled();
        }
        // The band check reads a quarter of a million pixels: at the key
        // tests of the contents loop, now and then.
        if (!c_.text.ArticleMode && kind == machine::PollKind::KeyTest && ++keyTests_ % 4 == 0) {
            CheckOnlySelectedBandMarked();
        }
    }

    // The last article opened lies in the ReadBuffer as the file holds it.
    void CheckReadBufferScrambled() {
        if (c_.text.ArticleMode) {
            lastArticle_ = openArticle_;
        }
        if (lastArticle_ == 0) {
            return;
        }
        const Bytes& issue = BuiltIssueBytes();
        const std::size_t from =
            data::DataAreaBase + data::ArticleBlobOffset + data::ArticleOffsetOf(lastArticle_);
        const std::size_t length = data::SaveLengthOf(lastArticle_);
        ASSERT_TRUE(std::equal(c_.file.ReadBuffer, c_.file.ReadBuffer + length,
                               issue.begin() + static_cast<std::ptrdiff_t>(from)))
            << "article " << int(lastArticle_) << " is not scrambled in the ReadBuffer";
    }

    // Marked colours (FBh text, FDh and F3h band, F1h twin text) appear in
    // the text window only inside the selected entry's band, and that band
    // is marked.
    void CheckOnlySelectedBandMarked() {
        ++bandChecks_;
        const browse::BrowseState& b = c_.browse;
        const std::uint8_t line = data::EntryLineIndex(b.Pages.ContentsPage, b.SelectedEntry);
        const int top = browse::BandTop(line);
        const int bottom = top + browse::BandHeight - 1;
        const std::uint8_t* frame = c_.pc.video().frame();
        bool markedInBand = false;
        for (int y = 12; y < 475; ++y) {
            for (int x = browse::BandLeft; x < browse::BandLeft + browse::BandWidth; ++x) {
                const std::uint8_t pixel = frame[y * 640 + x];
                const bool marked =
                    pixel == 0xFB || pixel == 0xFD || pixel == 0xF3 || pixel == 0xF1;
                if (!marked) {
                    continue;
                }
                ASSERT_TRUE(y >= top && y <= bottom)
                    << "marked pixel at (" << x << ", " << y << ") outside the band of entry "
                    << int(b.SelectedEntry) << " on page " << int(b.Pages.ContentsPage);
                markedInBand = markedInBand || pixel == 0xFD;
            }
        }
        ASSERT_TRUE(markedInBand) << "the selected entry's band is not marked";
    }

    ComposedReader& c_;
    std::mt19937 random_;
    int eventsLeft_;
    int droppedKeys_ = 0;
    int opened_ = 0;
    int keyTests_ = 0;
    int bandChecks_ = 0;
    std::uint8_t openArticle_ = 0;
    std::uint8_t lastArticle_ = 0;
};

class InputStorm : public ::testing::TestWithParam<std::uint32_t> {
  protected:
    void SetUp() override {
        WriteBytes(directory.path() / data::ProgramFileName, BuiltIssueBytes());
    }
    TempDirectory directory;
};

TEST_P(InputStorm, LeavesTheBrowserConsistentAndEverySaveWhole) {
    auto c = ComposeReader(machine::VirtualPcOptions{.directory = directory.path()});
    Storm storm(*c, GetParam(), 4000);
    c->pc.setPollHook([&](machine::PollKind kind) { storm.onPoll(kind); });
    int browsings = 0;
    try {
        // Esc and EXIT leave the browser; the storm goes on in a new one.
        for (;;) {
            browse::ContentsBrowser(c->session);
            ++browsings;
            ASSERT_FALSE(c->text.ArticleMode);
        }
    } catch (const StormOver&) {
    }
    if (HasFatalFailure()) {
        return;
    }
    EXPECT_GT(storm.droppedKeys(), 0) << "the key buffer never overflowed";
    EXPECT_GT(storm.opened(), 0) << "no article was opened";
    EXPECT_GT(storm.bandChecks(), 0);
    EXPECT_TRUE(UnexpectedFiles(directory.path()).empty());
    for (const auto& entry : std::filesystem::directory_iterator(directory.path())) {
        const std::string name = entry.path().filename().string();
        if (name == data::ProgramFileName) {
            continue;
        }
        const auto article = static_cast<std::uint8_t>((name[6] - '0') * 10 + (name[7] - '0'));
        const Bytes& issue = BuiltIssueBytes();
        const std::size_t from =
            data::DataAreaBase + data::ArticleBlobOffset + data::ArticleOffsetOf(article);
        Bytes expected(
            issue.begin() + static_cast<std::ptrdiff_t>(from),
            issue.begin() + static_cast<std::ptrdiff_t>(from + data::SaveLengthOf(article)));
        data::DescrambleInPlace(expected.data(), static_cast<std::uint16_t>(expected.size()));
        EXPECT_EQ(ReadFileBytes(entry.path()), expected) << name;
    }
    RecordProperty("browsings", browsings);
}

INSTANTIATE_TEST_SUITE_P(Seeded, InputStorm, ::testing::Values(1u, 2u, 3u, 1996u));

// The same kind of storm on the whole program, through its start screen,
// pictures and farewells: it ends by its own exit or waits for more, and
// leaves only whole save files.
TEST(WholeProgramStorm, EndsCleanlyWhateverIsPressed) {
    for (const std::uint32_t seed : {7u, 8u, 9u}) {
        TempDirectory directory;
        WriteBytes(directory.path() / data::ProgramFileName, BuiltIssueBytes());
        machine::VirtualPc pc(machine::VirtualPcOptions{.directory = directory.path()});
        std::mt19937 random(seed);
        int polls = 0;
        pc.setPollHook([&](machine::PollKind kind) {
            if (++polls > 200000) {
                throw ScriptEnded{};
            }
            const unsigned roll = random() % 8;
            if (roll == 0) {
                for (int i = 0; i < 16; ++i) {
                    pc.pushKey(static_cast<std::uint8_t>(random() % 0x60), 0);
                }
            } else if (roll == 1) {
                pc.moveMouse(static_cast<int>(random() % 120), static_cast<int>(random() % 500));
            } else if (roll == 2) {
                pc.setMouseButtons(static_cast<std::uint16_t>(random() % 4));
            }
            if (kind == machine::PollKind::KeyRead && pc.keyboard().size() == 0) {
                pc.pushKey(key::Space, ' ');
            }
        });
        const RunOutcome outcome = RunReaderOn(pc);
        if (outcome.terminated) {
            EXPECT_EQ(outcome.exitCode, 0) << "seed " << seed;
            EXPECT_FALSE(pc.video().graphicsMode());
        }
        EXPECT_TRUE(UnexpectedFiles(directory.path()).empty()) << "seed " << seed;
    }
}

}  // namespace
}  // namespace zx::testing
