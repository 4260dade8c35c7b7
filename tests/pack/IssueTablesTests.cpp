// The tables generated from issue/ and compiled into the reader, against the
// issue's fixed figures.

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "Files.h"
#include "IssueBuild.h"
#include "IssueChecker.h"
#include "TablesWriter.h"
#include "data/DataArea.h"
#include "data/IssueTables.h"
#include "platform/LittleEndian.h"
#include "text/ScreenFont.h"

namespace zx::data {
namespace {

unsigned Word(const std::uint8_t* table, std::size_t index) {
    return ReadWord(table + 2 * index);
}

std::uint32_t Record(std::size_t article, std::size_t field) {
    return ReadDoubleWord(ArticleDirectory + (article - 1) * ArticleRecordSize + 4 * field);
}

std::uint32_t PageStart(std::size_t article, std::size_t page) {
    std::uint32_t start = 0;
    for (std::size_t k = 1; k < page; ++k) {
        start += Record(article, k);
    }
    return start;
}

TEST(IssueTables, ContentsPages) {
    EXPECT_EQ(ContentsPageCount, 3);
    const std::uint8_t lines[] = {34, 30, 12};
    const std::uint8_t entries[] = {26, 25, 7};
    const unsigned firstByte[] = {0, 2278, 4288};
    unsigned line = 0;
    for (std::size_t p = 0; p < 3; ++p) {
        EXPECT_EQ(ContentsPageTable[p].lines, lines[p]) << "page " << p + 1;
        EXPECT_EQ(ContentsPageTable[p].entries, entries[p]) << "page " << p + 1;
        EXPECT_EQ(line * ContentsLineLength, firstByte[p]) << "page " << p + 1;
        line += ContentsPageTable[p].lines;
    }
}

TEST(IssueTables, ContentsLineKindsAndText) {
    // Per page, one letter per line: h heading and s subheading (0Bh), e entry
    // and b blank (0Eh), - spacer (20h).
    const std::string pages[] = {"heeeeeeeee-heee-heeeeeeeeeeeseebhe",
                                 "heee-heeeeeeeeeeeeeeee-heeeeee", "he-heeeee-he"};
    std::size_t line = 0;
    for (const auto& page : pages) {
        for (std::size_t i = 0; i < page.size(); ++i, ++line) {
            const std::uint8_t* text = ContentsText + line * ContentsLineLength;
            const std::uint8_t kind = page[i] == 'h' || page[i] == 's' ? 0x0B
                                      : page[i] == '-'                 ? 0x20
                                                                       : 0x0E;
            EXPECT_EQ(text[0], kind) << "line " << line;
            EXPECT_EQ(text[65], 0x0D);
            EXPECT_EQ(text[66], 0x0A);
            // Letters, digits, punctuation and the Hungarian letters up to
            // A3h: no control codes, no box drawing in the contents.
            bool blank = true;
            for (std::size_t c = 1; c <= 64; ++c) {
                EXPECT_GE(text[c], 0x20) << "line " << line << " column " << c;
                EXPECT_LE(text[c], 0xA3) << "line " << line << " column " << c;
                blank = blank && text[c] == ' ';
            }
            EXPECT_EQ(blank, page[i] == 'b' || page[i] == '-') << "line " << line;
            if (page[i] == 'e') {
                EXPECT_EQ(text[64], ']') << "line " << line;
            }
        }
    }
    EXPECT_EQ(line, ContentsLineCount);
    // The subheading: two spaces, "-", the name.
    const std::uint8_t* sub = ContentsText + 28 * ContentsLineLength;
    EXPECT_EQ(sub[1], ' ');
    EXPECT_EQ(sub[2], ' ');
    EXPECT_EQ(sub[3], '-');
    EXPECT_EQ(sub[64], '-');
}

TEST(IssueTables, EntryRowTable) {
    const std::uint8_t expected[ArticleCount] = {
        1,  2,  3,  4,  5,  6,  7,  8,  9,  12, 13, 14, 17, 18, 19, 20, 21, 22, 23, 24,
        25, 26, 27, 29, 30, 33, 1,  2,  3,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
        17, 18, 19, 20, 21, 24, 25, 26, 27, 28, 29, 1,  4,  5,  6,  7,  8,  11};
    for (std::size_t i = 0; i < ArticleCount; ++i) {
        EXPECT_EQ(EntryRowTable[i], expected[i]) << "position " << i + 1;
    }
}

TEST(IssueTables, PageCountsAndSaveLengths) {
    const unsigned pages[ArticleCount] = {
        4, 1, 2, 2, 2, 1, 2, 1, 1, 3, 2, 1, 2, 2, 1, 2, 5, 1, 2, 2, 1, 1, 1, 2, 3, 2, 2, 2, 1,
        1, 2, 2, 1, 1, 3, 3, 2, 2, 1, 4, 1, 2, 1, 1, 1, 4, 1, 1, 2, 5, 1, 4, 2, 8, 3, 6, 1, 1};
    const unsigned save[ArticleCount] = {
        5237, 600,  2648, 2882, 2209, 1211, 1997, 1343, 1807, 3100, 2161, 1073, 1764, 2242, 942,
        1935, 7922, 1492, 2536, 1887, 688,  638,  777,  1983, 2449, 3366, 2859, 2679, 89,   1562,
        2248, 2749, 1237, 988,  4240, 4671, 2354, 2505, 1430, 4875, 1295, 2269, 932,  1504, 834,
        6690, 668,  541,  2030, 6245, 1677, 2891, 2663, 6636, 2785, 6438, 796,  575};
    unsigned total = 0;
    for (std::size_t i = 0; i < ArticleCount; ++i) {
        EXPECT_EQ(Word(PageCountTable, i), pages[i]) << "article " << i + 1;
        EXPECT_EQ(Word(SaveLengthTable, i), save[i]) << "article " << i + 1;
        total += Word(PageCountTable, i);
    }
    EXPECT_EQ(total, 121u);
}

TEST(IssueTables, ArticleDirectory) {
    // Stored lengths are the save lengths except for four articles.
    std::uint32_t offset = 0;
    for (std::size_t n = 1; n <= ArticleCount; ++n) {
        EXPECT_EQ(Record(n, 0), offset) << "article " << n;
        std::uint32_t stored = Word(SaveLengthTable, n - 1);
        stored = n == 4 ? 2665 : n == 12 ? 1071 : n == 30 ? 1564 : n == 55 ? 2783 : stored;
        const unsigned pages = Word(PageCountTable, n - 1);
        // Slots from the last page on hold 0; every page starts inside the article.
        for (std::size_t slot = pages; slot <= PageLengthSlots; ++slot) {
            EXPECT_EQ(Record(n, slot), 0u) << "article " << n << " slot " << slot;
        }
        EXPECT_LT(PageStart(n, pages), stored) << "article " << n;
        offset += stored;
    }
    EXPECT_EQ(offset, 138625u);
    EXPECT_EQ(Record(2, 0), 5237u);
    EXPECT_EQ(Record(17, 0), 32932u);
    EXPECT_EQ(Record(54, 0), 121397u);
    EXPECT_EQ(Record(58, 0), 138050u);
    const std::vector<std::pair<std::size_t, std::vector<std::uint32_t>>> samples = {
        {1, {1711, 1625, 1564}},
        {17, {1869, 2038, 1937, 1911}},
        {54, {1140, 932, 1049, 1022, 813, 734, 642}},
    };
    for (const auto& [article, lengths] : samples) {
        for (std::size_t k = 0; k < lengths.size(); ++k) {
            EXPECT_EQ(Record(article, k + 1), lengths[k]) << "article " << article;
        }
    }
    EXPECT_EQ(PageStart(54, 8), 6332u);
    EXPECT_EQ(PageStart(17, 5), 7755u);
}

zx::pack::IssueBuild BuildRealIssue() {
    zx::pack::BuildOptions options;
    options.issueDir = ZX_TEST_ISSUE_DIR;
    options.draft = true;  // the same result as a full build once every source exists
    zx::pack::Diagnostics diagnostics;
    zx::pack::IssueBuild build;
    EXPECT_TRUE(zx::pack::BuildIssue(options, build, diagnostics))
        << (diagnostics.Errors().empty() ? "" : diagnostics.Errors().front());
    return build;
}

TEST(IssueTables, AreWhatTheIssueBuildComputesAndTheWrittenFilePassesTheCheck) {
    const auto build = BuildRealIssue();
    ASSERT_EQ(build.dataArea.size(), DataAreaSize);
    // The reader was compiled with the manifest's DataAreaBase.
    EXPECT_EQ(build.manifest.dataAreaBase, DataAreaBase);
    EXPECT_EQ(build.tables.scrambleKey, ScrambleKey);
    EXPECT_NE(ScrambleKey, 0);
    EXPECT_TRUE(std::equal(build.tables.contentsText.begin(), build.tables.contentsText.end(),
                           ContentsText));
    const auto directory = zx::pack::ArticleDirectoryBytes(build.tables);
    ASSERT_EQ(directory.size(), std::size_t{ArticleCount} * ArticleRecordSize);
    EXPECT_TRUE(std::equal(directory.begin(), directory.end(), ArticleDirectory));
    EXPECT_TRUE(
        std::equal(build.tables.font.begin(), build.tables.font.end(), zx::text::ScreenFont));

    // The ZANDREX.EXE that the build wrote next to these tables.
    const std::vector<std::uint8_t> written = zx::testing::ReadFileBytes(ZX_TEST_ISSUE_EXE);
    ASSERT_EQ(written.size(), DataAreaBase + DataAreaSize);
    EXPECT_TRUE(
        std::equal(build.dataArea.begin(), build.dataArea.end(), written.begin() + DataAreaBase))
        << "ZANDREX.EXE's DataArea differs from what the sources build";
    zx::pack::Diagnostics check;
    EXPECT_TRUE(zx::pack::CheckIssueFile(written, build.manifest, build.tables, check))
        << (check.Errors().empty() ? "" : check.Errors().front());
}

}  // namespace
}  // namespace zx::data
