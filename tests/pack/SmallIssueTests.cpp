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

class SmallIssue : public ::testing::Test {
  protected:
    void SetUp() override {
        Write(dir_ / "manifest.txt",
              "scramble-key 0x33\n"
              "data-area-base 1024\n"
              "program-file SMALL.EXE\n"
              "title The \"Small\" Issue\n"
              "credits credits.txt\n"
              "closing-text farewell.txt\n"
              "contents-page 1 lines 3 entries 2 layout hee\n"
              "contents-page 2 lines 2 entries 1 layout he\n"
              "article 1 pages 1 stored 300 save 300\n"
              "article 2 pages 2 stored 500 save 480\n"
              "article 3 pages 1 stored 200 save 200\n");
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

    zx::testing::TempDirectory scratch_{"zxpack-small"};
    const fs::path dir_ = scratch_.path();
};

TEST_F(SmallIssue, ItsLayoutAndCountsFollowItsSources) {
    BuildOptions options;
    options.issueDir = dir_;
    IssueBuild build;
    Diagnostics diagnostics;
    ASSERT_TRUE(BuildIssue(options, build, diagnostics)) << diagnostics.Errors().front();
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
        BuildOptions options;
        options.issueDir = dir_;
        IssueBuild build;
        Diagnostics diagnostics;
        EXPECT_FALSE(BuildIssue(options, build, diagnostics)) << c.message;
        ASSERT_FALSE(diagnostics.Errors().empty()) << c.message;
        EXPECT_TRUE(Contains(diagnostics.Errors().front(), c.message))
            << diagnostics.Errors().front();
        Write(dir_ / c.file, *good);
    }
}

}  // namespace
}  // namespace zx::pack
