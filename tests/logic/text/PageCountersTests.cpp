// The caption and the page counters of the control panel.

#include <gtest/gtest.h>

#include <string>

#include "machine/VirtualPc.h"
#include "support/Glyphs.h"
#include "support/Graphics.h"
#include "text/PageCounters.h"

namespace zx::testing {
namespace {

TEST(ToTwoDigits, GivesTensAndOnes) {
    struct Case {
        std::uint8_t value;
        char tens, ones;
    };
    for (const Case& c : {Case{0, '0', '0'}, Case{1, '0', '1'}, Case{9, '0', '9'},
                          Case{10, '1', '0'}, Case{58, '5', '8'}, Case{99, '9', '9'}}) {
        const text::TwoDigits digits = text::ToTwoDigits(c.value);
        EXPECT_EQ(digits.tens, c.tens) << int{c.value};
        EXPECT_EQ(digits.ones, c.ones) << int{c.value};
    }
}

class Panel : public ::testing::Test {
  protected:
    void SetUp() override { EnterGraphics(pc, frame); }

    // Checks the four digits and that they are in FBh.
    void ExpectCounter(const std::string& shown) {
        const int places[] = {32, 40, 60, 68};
        const std::string digits = shown.substr(0, 2) + shown.substr(3, 2);
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(
                GlyphMismatch(pc, places[i], 39, static_cast<std::uint8_t>(digits[i]), 0xFB, 0), "")
                << shown << ", digit " << i;
        }
    }

    machine::VirtualPc pc;
    screen::FrameBuffer frame;
    text::TextState state;
};

TEST_F(Panel, CaptionAndSlashInTheNormalColour) {
    text::DrawCaption(pc, frame, state);
    const std::string caption = "ZANDREX...#1";
    for (std::size_t i = 0; i < caption.size(); ++i) {
        EXPECT_EQ(GlyphMismatch(pc, 7 + 8 * static_cast<int>(i), 14,
                                static_cast<std::uint8_t>(caption[i]), 0xFC, 0),
                  "")
            << "caption character " << i;
    }
    EXPECT_EQ(GlyphMismatch(pc, 103, 14, ' ', 0, 0), "") << "nothing after the caption";
    EXPECT_EQ(GlyphMismatch(pc, 50, 39, '/', 0xFC, 0), "");
    EXPECT_FALSE(state.CaptionMode);
    EXPECT_TRUE(state.EndOfText);
    EXPECT_EQ(state.CurrentColour, 0xFC);
}

TEST_F(Panel, CounterShowsTheContentsPairOrTheArticlePair) {
    struct Case {
        bool articleMode;
        text::PageNumbers pages;
        const char* shown;
    };
    for (const Case& c : {Case{false, {1, 3, 7, 8}, "01/03"}, Case{false, {3, 3, 1, 8}, "03/03"},
                          Case{true, {2, 3, 1, 8}, "01/08"}, Case{true, {2, 3, 8, 8}, "08/08"},
                          Case{true, {1, 3, 12, 26}, "12/26"}}) {
        FillFrame(pc, frame, [](int, int) { return 0; });
        state.ArticleMode = c.articleMode;
        text::DrawPageCounters(pc, frame, state, c.pages);
        ExpectCounter(c.shown);
        EXPECT_EQ(state.CurrentColour, 0xFB);
    }
}

}  // namespace
}  // namespace zx::testing
