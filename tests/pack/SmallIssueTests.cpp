// An issue of its own counts, packed from a small fixture the test writes:
// two contents pages, three articles, and no picture sizes in the manifest,
// so each picture is as large as its smallest encoding. The layout and the
// counts follow, and the generated headers carry them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "FixtureIssueFile.h"
#include "IssueBuild.h"
#include "IssueChecker.h"
#include "IssueHeaders.h"
#include "PcxEncoder.h"
#include "PictureRules.h"
#include "SourceFile.h"
#include "TempDirectory.h"
#include "png/IndexedPng.h"

namespace zx::pack {
namespace {

namespace fs = std::filesystem;

void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

constexpr const char* FixedArticles =
    "article 1 pages 1 stored 300 save 300\n"
    "article 2 pages 2 stored 500 save 480\n"
    "article 3 pages 1 stored 200 save 200\n";

class SmallIssue : public ::testing::Test {
  protected:
    void SetUp() override {
        WriteManifest(FixedArticles);
        Write(dir_ / "farewell.txt", "\n\nGood bye!\nSee you.\n");
        Write(dir_ / "credits.txt", "Made by us\r\nin 2027\r\nfor you\r\n");
        Write(dir_ / "contents.txt",
              "@page\nheading FIRST\nentry One [ED]\nentry Two [ED]\n"
              "@page\nheading SECOND\nentry Three [ED]\n");
        Write(dir_ / "articles" / "01.txt", "The first article.\n");
        Write(dir_ / "articles" / "02.txt", "Page one.\n@page\nPage two.\n");
        Write(dir_ / "articles" / "03.txt", "The last article.\n");
        fs::create_directories(dir_ / "font");
        fs::copy_file(fs::path(ZX_TEST_ISSUE_DIR) / "font" / "screenfont.txt",
                      dir_ / "font" / "screenfont.txt");
        std::string error;
        fs::create_directories(dir_ / "pictures");
        for (const auto& slot : PictureSlots(DataAreaPlan{})) {
            ASSERT_TRUE(
                png::WriteIndexedPng(dir_ / "pictures" / slot.source, BlankPicture(slot), error))
                << error;
        }
    }

    // The manifest with these article lines, from its line 9 on.
    void WriteManifest(const std::string& articles) {
        Write(dir_ / "manifest.txt",
              "scramble-key 0x33\n"
              "data-area-base 1024\n"
              "program-file SMALL.EXE\n"
              "title The \"Small\" Issue\n"
              "credits credits.txt\n"
              "closing-text farewell.txt\n"
              "contents-page 1 lines 3 entries 2 layout hee\n"
              "contents-page 2 lines 2 entries 1 layout he\n" +
                  articles);
    }

    bool Build(IssueBuild& build, Diagnostics& diagnostics) const {
        BuildOptions options;
        options.issueDir = dir_;
        return BuildIssue(options, build, diagnostics);
    }

    // The build fails, its first error saying `message`.
    void ExpectRefused(const std::string& message) const {
        IssueBuild build;
        Diagnostics diagnostics;
        EXPECT_FALSE(Build(build, diagnostics)) << message;
        ASSERT_FALSE(diagnostics.Errors().empty()) << message;
        EXPECT_TRUE(Contains(diagnostics.Errors().front(), message))
            << diagnostics.Errors().front();
    }

    zx::testing::TempDirectory scratch_{"zxpack-small"};
    const fs::path dir_ = scratch_.path();
};

TEST_F(SmallIssue, ItsLayoutAndCountsFollowItsSources) {
    IssueBuild build;
    Diagnostics diagnostics;
    ASSERT_TRUE(Build(build, diagnostics)) << diagnostics.Errors().front();
    const auto& plan = build.tables.layout;

    // Each picture is its smallest encoding, back to back, then the blob.
    std::uint32_t offset = 0;
    for (std::size_t i = 0; i < PictureCount; ++i) {
        EXPECT_EQ(plan.pictures[i].offset, offset) << PictureNames[i];
        EXPECT_EQ(plan.pictures[i].size,
                  build.pictures[i].minimal + PcxHeaderBytes + PcxPaletteBlockBytes)
            << PictureNames[i];
        offset += plan.pictures[i].size;
    }
    EXPECT_EQ(plan.articleBlobOffset, offset);
    EXPECT_EQ(plan.articleBlobSize, 1000u);
    EXPECT_EQ(plan.dataAreaSize, offset + 1000u);
    EXPECT_EQ(build.dataArea.size(), plan.dataAreaSize);
    EXPECT_EQ(build.tables.pageLines, (std::vector<std::uint8_t>{3, 2}));
    EXPECT_EQ(build.tables.entryRows, (std::vector<std::uint8_t>{1, 2, 1}));
    EXPECT_EQ(build.tables.articleOffsets, (std::vector<std::uint32_t>{0, 300, 800}));

    // The file it makes passes the check.
    const auto file = FixtureIssueFile(build);
    Diagnostics check;
    EXPECT_TRUE(CheckIssueFile(file, build.manifest, build.tables, check))
        << check.Errors().front();

    const auto layout = IssueLayoutSource(build.manifest, plan);
    for (const auto& line : {
             std::string("ProgramFileName[] = \"SMALL.EXE\";"),
             "DataAreaSize = " + std::to_string(plan.dataAreaSize) + ";",
             "MainPictureSize = " + std::to_string(plan.pictures[1].size) + ";",
             std::string("ArticleBlobSize = 1000;"),
             std::string("ContentsLineCount = 5;"),
             std::string("ContentsPages = 2;"),
             std::string("ArticleCount = 3;"),
         }) {
        EXPECT_TRUE(Contains(layout, line)) << line << " not in:\n" << layout;
    }
    const auto texts = IssueTextsSource(build.manifest);
    EXPECT_TRUE(Contains(texts, "#define ZX_ISSUE_TITLE_BAR \"" + std::string(31, ' ') +
                                    "The \\\"Small\\\" Issue" + std::string(32, ' ') + "\"\n"))
        << texts;
    EXPECT_TRUE(
        Contains(texts, "#define ZX_ISSUE_CLOSING_TEXT \"\\r\\n\\r\\nGood bye!\\r\\nSee you.\"\n"))
        << texts;
    EXPECT_TRUE(
        Contains(texts, "#define ZX_ISSUE_CREDITS \"Made by us\\r\\nin 2027\\r\\nfor you\"\n"))
        << texts;
    EXPECT_TRUE(Contains(texts, "#define ZX_ISSUE_PROGRAM_FILE \"SMALL.EXE\"\n")) << texts;
}

TEST_F(SmallIssue, TextsTheScreenCannotShowFailWhereTheyAre) {
    struct Case {
        const char* file;
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"farewell.txt", "Good bye!\nIt costs $5.\n", "farewell.txt:2:10: the closing text"},
        {"farewell.txt", "Good bye!\n\tSee you.\n", "farewell.txt:2:1: the closing text"},
        {"credits.txt", "One\nTwo\n", "credits.txt: the start screen has 3 credit lines"},
        {"credits.txt", "One\nTwo\n" + std::string(81, 'x') + "\n",
         "credits.txt:3:81: a line of the credits holds at most 80"},
    };
    for (const auto& c : cases) {
        const auto good = ReadTextFile(dir_ / c.file);
        ASSERT_TRUE(good.has_value());
        Write(dir_ / c.file, c.text);
        ExpectRefused(c.message);
        Write(dir_ / c.file, *good);
    }
}

// Lengths the manifest leaves open come from the text: an article fills what
// its lines, line ends and FFh take, with no padding, and saves that much;
// an article that fixes its figures keeps them beside the open ones.
TEST_F(SmallIssue, OpenLengthsAreWhatTheTextTakes) {
    WriteManifest(
        "article 1\n"
        "article 2 pages 2 save 30\n"
        "article 3 pages 1 stored 200\n");
    IssueBuild build;
    Diagnostics diagnostics;
    ASSERT_TRUE(Build(build, diagnostics)) << diagnostics.Errors().front();

    // "The first article." 18 + 2 + FFh; "Page one." and "Page two." 9 + 2 + FFh each.
    const std::vector<std::uint32_t> stored = {21, 24, 200};
    const std::vector<std::uint16_t> saves = {21, 30, 200};
    for (std::size_t a = 0; a < 3; ++a) {
        const auto& entry = build.manifest.articles[a];
        EXPECT_EQ(entry.stored, stored[a]) << "article " << a + 1;
        EXPECT_EQ(build.articles[a].stored, stored[a]) << "article " << a + 1;
        EXPECT_EQ(build.tables.saveLengths[a], saves[a]) << "article " << a + 1;
    }
    EXPECT_EQ(build.tables.pageCounts, (std::vector<std::uint16_t>{1, 2, 1}));
    EXPECT_EQ(build.tables.pageLengths[1], (std::vector<std::uint32_t>{12}));
    EXPECT_EQ(build.tables.articleOffsets, (std::vector<std::uint32_t>{0, 21, 45}));
    EXPECT_EQ(build.tables.layout.articleBlobSize, 245u);
    EXPECT_EQ(build.dataArea.size(), build.tables.layout.dataAreaSize);
    EXPECT_EQ(build.articles[2].pages[0].padding, 180u);

    // The open article is its text to the byte, the FFh last.
    const auto* blob = build.dataArea.data() + build.tables.layout.articleBlobOffset;
    std::string first;
    for (std::size_t i = 0; i < 21; ++i) {
        first += static_cast<char>(blob[i] ^ 0x33);
    }
    EXPECT_EQ(first, "The first article.\r\n\xFF");

    const auto file = FixtureIssueFile(build);
    Diagnostics check;
    EXPECT_TRUE(CheckIssueFile(file, build.manifest, build.tables, check))
        << check.Errors().front();
    EXPECT_TRUE(
        Contains(IssueLayoutSource(build.manifest, build.tables.layout), "ArticleBlobSize = 245;"));
}

TEST_F(SmallIssue, OpenLengthsKeepTheReadersLimits) {
    struct Case {
        const char* articles;
        std::string text;  // of article 3
        std::string message;
    };
    // 16 full pages of 64-character lines: line 546 (page 16, line 6) crosses 35,000 bytes.
    std::string full;
    for (int line = 1; line <= 16 * 35; ++line) {
        full += std::string(64, 'x') + (line % 35 == 0 && line < 16 * 35 ? "\n@page\n" : "\n");
    }
    const Case cases[] = {
        {"article 1\narticle 2\narticle 3\n", full,
         (dir_ / "articles" / "03.txt").string() +
             ":546: article 3 page 16: the text reaches 35046 bytes with this line, past the "
             "35000 the viewer reads of an article"},
        {"article 1\narticle 2\narticle 3 save 21\n", "The last article.\n",
         (dir_ / "manifest.txt").string() +
             ":11: article 3: save length 21 runs past the end of the article blob, 20 bytes "
             "from the article's start"},
        {"article 1\narticle 2 pages 2 page-lengths 12\narticle 3\n", "The last article.\n",
         "manifest.txt:10:19: article 2: page-lengths need the article's pages and stored "
         "length"},
        {"article 1\narticle 2 pages 3\narticle 3\n", "The last article.\n",
         "article 2: 2 pages in the source, the manifest says 3"},
    };
    for (const auto& c : cases) {
        WriteManifest(c.articles);
        Write(dir_ / "articles" / "03.txt", c.text);
        ExpectRefused(c.message);
    }
}

}  // namespace
}  // namespace zx::pack
