// The selection highlight: the band's place, and the two recolourings that
// let a marked band be put back without a copy.

#include <gtest/gtest.h>

#include <vector>

#include "browse/Highlight.h"
#include "data/IndexLookup.h"
#include "machine/VirtualPc.h"
#include "support/Graphics.h"

namespace zx::testing {
namespace {

TEST(Highlight, RecolouringTables) {
    struct Case {
        std::uint8_t pixel, unmarked, marked;
    };
    for (const Case& c : {Case{0x00, 0x00, 0xFD}, Case{0xF6, 0xF6, 0xF3}, Case{0xFC, 0xFC, 0xFB},
                          Case{0xF2, 0xF2, 0xF1}, Case{0xFB, 0xFC, 0xFB}, Case{0xF1, 0xF2, 0xF1},
                          Case{0xF3, 0xF6, 0xF3}, Case{0xFD, 0x00, 0xFD}, Case{0x37, 0x00, 0x37},
                          Case{0xFA, 0x00, 0xFA}, Case{0xE7, 0x00, 0xE7}}) {
        EXPECT_EQ(browse::UnmarkedColour(c.pixel), c.unmarked) << std::hex << int{c.pixel};
        EXPECT_EQ(browse::MarkedColour(c.pixel), c.marked) << std::hex << int{c.pixel};
    }
}

// A page-like screen: the band area holds every value the tables know and
// one they don't, and the text window's frame is in column 110.
int Scenery(int x, int y) {
    if (x == 110) {
        return 0x37;
    }
    const std::uint8_t values[] = {0x00, 0xF6, 0xFC, 0xF2, 0x00, 0x00, 0xFC, 0x55};
    return values[(x * 7 + y * 3) % 8];
}

class MarkedBand : public ::testing::Test {
  protected:
    void SetUp() override {
        EnterGraphics(pc, frame);
        FillFrame(pc, frame, Scenery);
    }

    int BandTop(int entry) {
        return 13 * data::EntryLineIndex(1, static_cast<std::uint8_t>(entry)) + 27;
    }

    machine::VirtualPc pc;
    screen::FrameBuffer frame;
};

TEST_F(MarkedBand, MarksExactlyTheBandOfTheSelectedEntry) {
    browse::MoveHighlight(pc, frame, 1, 2, 26);  // entry 26 is line 33
    const int top = BandTop(26);
    EXPECT_EQ(top, 13 * 33 + 27);
    for (int y = top - 2; y <= top + 14; ++y) {
        for (int x = 105; x < 635; ++x) {
            const bool inBand = y >= top && y <= top + 12 && x >= 110 && x <= 628;
            const auto scenery = static_cast<std::uint8_t>(Scenery(x, y));
            ASSERT_EQ(Pixel(pc, x, y), inBand ? browse::MarkedColour(scenery) : scenery)
                << x << "," << y;
        }
    }
}

TEST_F(MarkedBand, UnmarkingPutsTheBandBackExceptForeignColours) {
    browse::MoveHighlight(pc, frame, 1, 2, 5);
    browse::MoveHighlight(pc, frame, 1, 5, 6);
    const int top = BandTop(5);
    for (int y = top; y <= top + 12; ++y) {
        for (int x = 110; x <= 628; ++x) {
            const auto scenery = static_cast<std::uint8_t>(Scenery(x, y));
            const bool known =
                scenery == 0x00 || scenery == 0xF6 || scenery == 0xFC || scenery == 0xF2;
            ASSERT_EQ(Pixel(pc, x, y), known ? scenery : 0x00) << x << "," << y;
        }
    }
    // Entries 5 and 6 are neighbouring lines: their bands share no row.
    EXPECT_EQ(BandTop(6), top + 13);
    EXPECT_EQ(Pixel(pc, 200, top + 13),
              browse::MarkedColour(static_cast<std::uint8_t>(Scenery(200, top + 13))));
}

TEST_F(MarkedBand, SameEntryEndsMarkedAndMarkingTwiceChangesNothing) {
    browse::MoveHighlight(pc, frame, 1, 3, 3);
    const std::vector<std::uint8_t> once(pc.video().frame(), pc.video().frame() + 640 * 480);
    const int top = BandTop(3);
    // Un-marking runs first, so a foreign colour becomes 00h and then FDh.
    for (int x = 111; x <= 628; ++x) {
        const auto scenery = static_cast<std::uint8_t>(Scenery(x, top));
        ASSERT_EQ(Pixel(pc, x, top), browse::MarkedColour(browse::UnmarkedColour(scenery))) << x;
    }
    browse::MoveHighlight(pc, frame, 1, 3, 3);
    EXPECT_TRUE(std::equal(once.begin(), once.end(), pc.video().frame()));
    // Marking a band that is already marked, with another band un-marked.
    browse::MoveHighlight(pc, frame, 1, 4, 3);
    const int other = BandTop(4);
    for (int x = 111; x <= 628; ++x) {
        ASSERT_EQ(Pixel(pc, x, top), once[static_cast<std::size_t>(top * 640 + x)]) << x;
        ASSERT_NE(Pixel(pc, x, other), 0xFD) << x;
    }
}

TEST_F(MarkedBand, BandsFollowTheEntriesOfEachPage) {
    struct Case {
        std::uint8_t page, entry, line;
    };
    for (const Case& c : {Case{1, 1, 1}, Case{1, 25, 30}, Case{1, 26, 33}, Case{2, 1, 1},
                          Case{2, 25, 29}, Case{3, 1, 1}, Case{3, 7, 11}}) {
        FillFrame(pc, frame, [](int, int) { return 0; });
        browse::MoveHighlight(pc, frame, c.page, c.entry, c.entry);
        const int top = 13 * c.line + 27;
        EXPECT_EQ(Pixel(pc, 110, top), 0xFD) << int{c.page} << "/" << int{c.entry};
        EXPECT_EQ(Pixel(pc, 628, top + 12), 0xFD) << int{c.page} << "/" << int{c.entry};
        EXPECT_EQ(Pixel(pc, 110, top - 1), 0x00) << int{c.page} << "/" << int{c.entry};
        EXPECT_EQ(Pixel(pc, 629, top + 12), 0x00) << int{c.page} << "/" << int{c.entry};
        EXPECT_EQ(Pixel(pc, 110, top + 13), 0x00) << int{c.page} << "/" << int{c.entry};
    }
}

}  // namespace
}  // namespace zx::testing
