// Lookups over the index tables, as generated for this issue.

#include <gtest/gtest.h>

#include "data/IndexLookup.h"
#include "data/IssueTables.h"

namespace zx::testing {
namespace {

TEST(IndexLookup, ArticleNumbersCountTheEntriesOfEarlierPages) {
    EXPECT_EQ(data::ArticleNumberOf(1, 1), 1);
    EXPECT_EQ(data::ArticleNumberOf(1, 26), 26);
    EXPECT_EQ(data::ArticleNumberOf(2, 1), 27);
    EXPECT_EQ(data::ArticleNumberOf(2, 5), 31);
    EXPECT_EQ(data::ArticleNumberOf(3, 7), 58);
}

TEST(IndexLookup, ContentsPagesStartWhereTheLinesOfEarlierPagesEnd) {
    EXPECT_EQ(data::ContentsPageTextOffset(1), 0);
    EXPECT_EQ(data::ContentsPageTextOffset(2), 2278);
    EXPECT_EQ(data::ContentsPageTextOffset(3), 4288);
    // Each page begins with a heading line.
    for (const int page : {1, 2, 3}) {
        EXPECT_EQ(data::ContentsText[data::ContentsPageTextOffset(static_cast<std::uint8_t>(page))],
                  0x0B)
            << page;
    }
    EXPECT_EQ(data::ContentsPageLines(2), 30);
    EXPECT_EQ(data::ContentsPageEntries(3), 7);
}

TEST(IndexLookup, EntryLinesSkipTheBlankLineOfPage1) {
    EXPECT_EQ(data::EntryLineIndex(1, 1), 1);
    EXPECT_EQ(data::EntryLineIndex(1, 25), 30);
    EXPECT_EQ(data::EntryLineIndex(1, 26), 33);
    EXPECT_EQ(data::EntryLineIndex(2, 1), 1);
    EXPECT_EQ(data::EntryLineIndex(3, 7), 11);
    // The blank entry-kind line at index 31 is no entry.
    const std::uint8_t* blank = &data::ContentsText[31 * 67];
    EXPECT_EQ(blank[0], 0x0E);
    for (int i = 1; i <= 64; ++i) {
        EXPECT_EQ(blank[i], ' ') << i;
    }
}

TEST(IndexLookup, PageStartsAreSumsOfTheStoredLengths) {
    EXPECT_EQ(data::ArticlePageCountOf(2), 1);
    EXPECT_EQ(data::ArticlePageStart(2, 1), 0);
    EXPECT_EQ(data::ArticlePageCountOf(54), 8);
    EXPECT_EQ(data::ArticlePageStart(54, 8), 6332);
    EXPECT_EQ(data::ArticlePageCountOf(17), 5);
    EXPECT_EQ(data::ArticlePageStart(17, 5), 7755);
    EXPECT_EQ(data::ArticlePageStart(1, 2), 1711);
}

TEST(IndexLookup, ArticlesLieBackToBackAndSaveLengthsAreStored) {
    EXPECT_EQ(data::ArticleOffsetOf(1), 0u);
    EXPECT_EQ(data::ArticleOffsetOf(2), 5237u);
    EXPECT_EQ(data::ArticleOffsetOf(17), 32932u);
    EXPECT_EQ(data::ArticleOffsetOf(54), 121397u);
    EXPECT_EQ(data::ArticleOffsetOf(58), 138050u);
    EXPECT_EQ(data::SaveLengthOf(4), 2882);
    EXPECT_EQ(data::ArticleOffsetOf(5) - data::ArticleOffsetOf(4), 2665u);
    EXPECT_EQ(data::SaveLengthOf(58), 575);
    EXPECT_EQ(data::ArticleOffsetOf(58) + data::SaveLengthOf(58), 138625u);
}

TEST(IndexLookup, NumbersOutsideTheTablesStayInsideThem) {
    EXPECT_EQ(data::ArticlePageCountOf(0), data::ArticlePageCountOf(1));
    EXPECT_EQ(data::ArticlePageCountOf(200), data::ArticlePageCountOf(58));
    EXPECT_EQ(data::ContentsPageLines(9), data::ContentsPageLines(3));
    EXPECT_EQ(data::EntryLineIndex(3, 100), data::EntryLineIndex(3, 7));
    EXPECT_EQ(data::ArticlePageLength(1, 27), 0u);
    EXPECT_EQ(data::ArticlePageStart(1, 200), data::ArticlePageStart(1, 27));
}

}  // namespace
}  // namespace zx::testing
