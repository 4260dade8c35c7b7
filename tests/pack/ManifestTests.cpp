#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Manifest.h"
#include "SourceFile.h"

namespace zx::pack {
namespace {

std::string RealManifest() {
    const auto text = ReadTextFile(std::string(ZX_TEST_ISSUE_DIR) + "/manifest.txt");
    EXPECT_TRUE(text.has_value());
    return text.value_or("");
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

bool HasMessage(const std::vector<std::string>& messages, const std::string& part) {
    return std::any_of(messages.begin(), messages.end(),
                       [&](const std::string& m) { return m.find(part) != std::string::npos; });
}

TEST(Manifest, TheIssuesManifestHoldsItsFixedNumbers) {
    Diagnostics d;
    const auto manifest = ParseManifest(RealManifest(), "manifest.txt", d);
    ASSERT_TRUE(manifest.has_value()) << d.Errors().front();
    EXPECT_TRUE(d.Warnings().empty());
    EXPECT_NE(manifest->scrambleKey, 0);
    EXPECT_EQ(manifest->dataAreaBase, 49152);
    EXPECT_EQ(manifest->programFile, "ZANDREX.EXE");
    EXPECT_EQ(manifest->title, "ZANDREX #1 - hungarian discmagazine");
    EXPECT_EQ(manifest->caption, "ZANDREX...#1");
    // The issue fixes every picture's size, so the plan is the manifest's.
    const auto plan = FixedPlan(*manifest);
    ASSERT_TRUE(plan.has_value());
    EXPECT_EQ(plan->pictures[2].offset, 0x375D8u);
    EXPECT_EQ(plan->articleBlobOffset, 0x53B01u);
    EXPECT_EQ(plan->articleBlobSize, 138625u);
    EXPECT_EQ(plan->dataAreaSize, 481410u);
    const auto offsets = ArticleOffsets(*manifest);
    EXPECT_EQ(offsets[16], 32932u);
    EXPECT_EQ(offsets[53], 121397u);
    EXPECT_EQ(offsets[57], 138050u);
    EXPECT_EQ(manifest->articles[3].stored, 2665u);
    EXPECT_EQ(manifest->articles[3].save, 2882u);
    EXPECT_EQ(manifest->articles[11].stored, 1071u);
    EXPECT_EQ(manifest->articles[29].stored, 1564u);
    EXPECT_EQ(manifest->articles[54].stored, 2783u);
}

TEST(Manifest, WithoutACaptionThePanelShowsTheTitlesStart) {
    Diagnostics d;
    const auto manifest =
        ParseManifest(Replace(RealManifest(), "caption ZANDREX...#1", ""), "manifest.txt", d);
    ASSERT_TRUE(manifest.has_value());
    EXPECT_EQ(manifest->caption, "ZANDREX #1 -");
}

// What an article line leaves open waits for the text, except a save length
// beside a stored one: that is the stored length.
TEST(Manifest, AnArticlesFiguresMayBeLeftOpen) {
    Diagnostics d;
    const auto manifest = ParseManifest(
        Replace(Replace(RealManifest(), "article 2 pages 1 stored 600 save 600", "article 2"),
                "article 3 pages 2 stored 2648 save 2648", "article 3 stored 2648"),
        "manifest.txt", d);
    ASSERT_TRUE(manifest.has_value()) << d.Errors().front();
    EXPECT_FALSE(LengthsFixed(*manifest));
    EXPECT_FALSE(FixedPlan(*manifest).has_value());
    const auto& open = manifest->articles[1];
    EXPECT_FALSE(open.pages || open.stored || open.save);
    EXPECT_EQ(manifest->articles[2].save, 2648u);
    EXPECT_FALSE(manifest->articles[2].pages.has_value());
}

TEST(Manifest, ReportsWrongNumbersWithTheirLine) {
    struct Case {
        const char* from;
        const char* to;
        const char* message;
    };
    const Case cases[] = {
        {"scramble-key 0x9B", "scramble-key 0", "must be a byte from 0x01 to 0xFF"},
        {"article 2 pages 1 stored 600", "article 3 pages 1 stored 600", "out of order"},
        {"article 58 pages 1 stored 575 save 575", "",
         "the contents pages have 58 entries for 57 articles"},
        {"program-file ZANDREX.EXE", "program-file zandrex.exe", "must be a DOS 8.3 name"},
        {"program-file ZANDREX.EXE", "program-file ZANDREX1.EXEC", "must be a DOS 8.3 name"},
        {"program-file ZANDREX.EXE", "program-file ZANDREX12.EXE", "must be a DOS 8.3 name"},
        {"program-file ZANDREX.EXE", "# no name", "no program-file line"},
        {"title ZANDREX #1", "title $ZANDREX #1", "title must be 1 to 80 characters"},
        {"caption ZANDREX...#1", "caption ZANDREX...#1X", "caption must be 1 to 12 characters"},
        {"caption ZANDREX...#1", "caption ZANDREX $1", "caption must be 1 to 12 characters"},
        {"closing-text closing.txt", "closing-text ../closing.txt", "a file beside the manifest"},
        {"picture main size 42866", "picture menu size 42866", "'menu' is none of title"},
        {"picture main size 42866", "picture main size 897", "leaves no room for pixel data"},
        {"picture main size 42866", "picture main size 42866\npicture main size 42867",
         "picture main: its size is given twice"},
        {"page-lengths 1711 1625 1564", "page-lengths 1711 1625", "2 page lengths for 4 pages"},
        {"article 1 pages 4 stored 5237", "article 1 pages 4",
         ":29: article 1: page-lengths need the article's pages and stored length"},
        {"article 2 pages 1 stored 600", "article 2 pages 1 stored 600 stored 600",
         ":30: article 2: stored given twice"},
        {"article 2 pages 1 stored 600", "article 2 pages 1 length 600",
         ":19: expected pages, stored, save or page-lengths instead of 'length'"},
        {"article 2 pages 1 stored 600 save 600", "article 2 pages 1 stored",
         "expected 'stored <number>' as word 5"},
        {"save 575", "save 35001", "more than the 35000-byte read buffer"},
        {"save 575", "save 576", "runs past the end of the article blob"},
        {"article 17 pages 5", "article 17 pages 28", "an article has 1 to 27"},
        {"contents-page 3 lines 12 entries 7", "contents-page 3 lines 13 entries 7",
         "the layout has 12 lines"},
        {"scramble-key 0x9B", "scramble-key 0x9B\nvolume 1", ":7: unknown keyword 'volume'"},
        {"data-area-base 49152", "data-area-base 49153", "must be a multiple of 16 from 64 to"},
        {"data-area-base 49152", "data-area-base 65536", "must be a multiple of 16 from 64 to"},
        {"data-area-base 49152", "data-area-base 32", "must be a multiple of 16 from 64 to"},
        {"data-area-base 49152", "# no base", "no data-area-base line"},
    };
    for (const auto& c : cases) {
        Diagnostics d;
        EXPECT_FALSE(ParseManifest(Replace(RealManifest(), c.from, c.to), "manifest.txt", d))
            << c.to;
        EXPECT_TRUE(HasMessage(d.Errors(), c.message))
            << c.to << " gave: " << (d.Errors().empty() ? "(nothing)" : d.Errors().front());
    }
}

}  // namespace
}  // namespace zx::pack
