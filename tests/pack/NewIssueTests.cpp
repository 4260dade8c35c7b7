// zxpack new: the folder it writes checks, packs and keeps every picture
// rule as it stands, comes out the same for the same options, and never
// goes over an editor's files. And the check of an issue's sources reports
// the faults of every file in one run.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FixtureIssueFile.h"
#include "IssueBuild.h"
#include "IssueChecker.h"
#include "NewIssue.h"
#include "PictureRules.h"
#include "SourceFile.h"
#include "TempDirectory.h"
#include "png/IndexedPng.h"

namespace zx::pack {
namespace {

namespace fs = std::filesystem;

// For options that must be accepted. A refusal is recorded as a failure and gives an empty list,
// so the caller can go on without touching an empty optional.
std::vector<NewIssueFile> FilesOf(const NewIssueOptions& options) {
    Diagnostics diagnostics;
    auto files = NewIssueFiles(options, diagnostics);
    EXPECT_TRUE(files) << (diagnostics.Failed() ? diagnostics.Errors().front() : "");
    return files ? *files : std::vector<NewIssueFile>{};
}

// The pointer leads into the vector passed in, so that vector must be a named one that outlives
// it. A path that is not there gives a null pointer.
const NewIssueFile* Find(const std::vector<NewIssueFile>& files, const fs::path& path) {
    const auto it = std::find_if(files.begin(), files.end(),
                                 [&](const NewIssueFile& file) { return file.path == path; });
    return it == files.end() ? nullptr : &*it;
}

// Puts each message on a line of its own, so one search covers all the errors and a failure prints
// them readably.
std::string Joined(const std::vector<std::string>& messages) {
    std::string text;
    for (const auto& message : messages) {
        text += message + '\n';
    }
    return text;
}

// googletest builds a new fixture for each test, so each one gets its own scratch directory and
// none sees another's files.
class NewIssue : public ::testing::Test {
  protected:
    void WriteNew(const NewIssueOptions& options) {
        std::string error;
        // A fatal assertion leaves only this helper; the test that called it carries on.
        ASSERT_TRUE(WriteNewIssue(dir_, FilesOf(options), error)) << error;
    }

    zx::testing::TempDirectory scratch_{"zxpack-new"};
    // Initialised from scratch_, so it must stay declared after it. It is only a path: the folder
    // comes into being when a test or WriteNewIssue creates it.
    const fs::path dir_ = scratch_.path() / "issue";
};

TEST_F(NewIssue, ChecksPacksAndKeepsEveryPictureRule) {
    NewIssueOptions options;
    options.title = "Pixel Post #3 - a diskmag";
    WriteNew(options);
    const auto manifest = ReadTextFile(dir_ / "manifest.txt");
    ASSERT_TRUE(manifest);
    // The newlines on both sides make this match a whole line, not a part of a longer one.
    EXPECT_NE(manifest->find("\ntitle Pixel Post #3 - a diskmag\n"), std::string::npos);
    // No program file was given, so its name is derived from the title's first word.
    EXPECT_NE(manifest->find("\nprogram-file PIXEL.EXE\n"), std::string::npos);
    EXPECT_NE(manifest->find("\ndata-area-base 49152\n"), std::string::npos);
    EXPECT_EQ(ReadTextFile(dir_ / "font" / "screenfont.txt"),
              ReadTextFile(fs::path(ZX_TEST_ISSUE_DIR) / "font" / "screenfont.txt"));

    // It builds as it stands, without stand-ins or warnings, and the issue
    // file it makes passes the file's check.
    BuildOptions build;
    build.issueDir = dir_;
    IssueBuild issue;
    Diagnostics diagnostics;
    ASSERT_TRUE(BuildIssue(build, issue, diagnostics)) << Joined(diagnostics.Errors());
    EXPECT_TRUE(diagnostics.Warnings().empty()) << Joined(diagnostics.Warnings());
    EXPECT_EQ(issue.manifest.articles.size(), 2u);
    // One count per article in order: the first sample article has one page, the second two.
    EXPECT_EQ(issue.tables.pageCounts, (std::vector<std::uint16_t>{1, 2}));
    Diagnostics check;
    // The file is made from the build result and then checked against that same build's manifest
    // and tables, so writer and checker have to agree.
    EXPECT_TRUE(CheckIssueFile(FixtureIssueFile(issue), issue.manifest, issue.tables, check))
        << Joined(check.Errors());

    // Each picture on its own against its slot's rules; the lettered ones
    // show something besides the black ground.
    for (const auto& slot : PictureSlots(DataAreaPlan{})) {
        std::string error;
        const auto image = png::ReadIndexedPng(dir_ / "pictures" / slot.source, error);
        ASSERT_TRUE(image) << error;
        Diagnostics rules;
        EXPECT_TRUE(CheckPicture(slot, *image, slot.source, rules)) << Joined(rules.Errors());
        const bool drawn = std::any_of(image->pixels.begin(), image->pixels.end(),
                                       [](std::uint8_t pixel) { return pixel != 0; });
        // The comparison works both ways: a mask must consist of index 0 alone, and any other
        // picture must have at least one pixel that is not 0.
        EXPECT_EQ(drawn, !slot.isMask) << slot.source;
    }
}

TEST_F(NewIssue, TheSameOptionsGiveTheSameBytes) {
    NewIssueOptions options;
    const auto first = FilesOf(options);
    const auto again = FilesOf(options);
    // Fatal, because the loop below indexes both lists by the size of the first.
    ASSERT_EQ(first.size(), again.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].path, again[i].path);
        // Compared inside EXPECT_TRUE so that a failure prints the path and not the full contents
        // of both files.
        EXPECT_TRUE(first[i].bytes == again[i].bytes) << first[i].path;
    }
    options.title = "Another title";
    const auto other = FilesOf(options);
    const auto* title = Find(first, fs::path("pictures") / "title.png");
    const auto* otherTitle = Find(other, fs::path("pictures") / "title.png");
    ASSERT_TRUE(title && otherTitle);
    // The title is drawn into the picture, so another title must change its bytes. This also shows
    // that the equal results above do not come from output that ignores its options.
    EXPECT_FALSE(title->bytes == otherTitle->bytes);
    for (const auto* path : {"README.md", "contents.txt", "credits.txt", "closing.txt",
                             "articles/01.txt", "articles/02.txt", "pictures/GENERATED"}) {
        EXPECT_TRUE(Find(first, path)) << path;
    }
}

TEST(NewIssueOptions, TheProgramFileAndTheTitle) {
    // The name is the title's first word in capitals, cut to the eight characters DOS allows:
    // Longestname becomes LONGESTN. Leading blanks are skipped, digits will do, and a title with
    // nothing usable falls back to ISSUE.
    const std::pair<const char*, const char*> derived[] = {
        {"ZANDREX #1 - hungarian discmagazine", "ZANDREX.EXE"},
        {"  Longestname Zine", "LONGESTN.EXE"},
        {"the best-zine", "THE.EXE"},
        {"1995", "1995.EXE"},
        {"#!", "ISSUE.EXE"},
    };
    for (const auto& [title, program] : derived) {
        EXPECT_EQ(ProgramFileFor(title), program) << title;
    }
    EXPECT_EQ(ProgramFileFor(DefaultTitle), "NEWZINE.EXE");

    struct Bad {
        const char* title;
        const char* program;
        const char* message;
    };
    // The last case is short enough for 8.3 and is refused for its small letters alone. The
    // program name is left empty in the first case, where the title is at fault.
    const Bad bad[] = {
        {"It costs $5", "", "title must be 1 to 80 characters"},
        {"ok", "toolongname.exe", "program-file 'toolongname.exe' must be a DOS 8.3 name"},
        {"ok", "zine.exe", "program-file 'zine.exe' must be a DOS 8.3 name"},
    };
    for (const auto& [title, program, message] : bad) {
        Diagnostics diagnostics;
        // The braces fill the options in order, title first and then program file.
        EXPECT_FALSE(NewIssueFiles({title, program}, diagnostics)) << title << ' ' << program;
        const auto errors = Joined(diagnostics.Errors());
        EXPECT_NE(errors.find(message), std::string::npos) << errors;
    }
}

TEST_F(NewIssue, NeverGoesOverAnEditorsFiles) {
    const auto files = FilesOf({});
    std::string error;
    // A folder with a file in it is left as it was.
    fs::create_directories(dir_);
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // the folder is tried.
    std::ofstream(dir_ / "notes.txt") << "mine";
    EXPECT_FALSE(WriteNewIssue(dir_, files, error));
    EXPECT_NE(error.find("not empty"), std::string::npos) << error;
    EXPECT_EQ(ReadTextFile(dir_ / "notes.txt"), "mine");
    // Exactly one entry means that the refused call added nothing beside the editor's note, not
    // even a part of the issue.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
    // A file in the folder's place too.
    const auto file = scratch_.path() / "file";
    std::ofstream(file) << "mine";
    // The path exists but is no folder. The call must fail and leave the contents alone.
    EXPECT_FALSE(WriteNewIssue(file, files, error));
    EXPECT_EQ(ReadTextFile(file), "mine");
    // An empty folder takes the issue.
    const auto empty = scratch_.path() / "empty";
    fs::create_directories(empty);
    // Existing is not the obstacle, only having something inside: an empty folder is accepted as
    // it is.
    EXPECT_TRUE(WriteNewIssue(empty, files, error)) << error;
    EXPECT_TRUE(fs::exists(empty / "manifest.txt"));
}

// Edits a file on disk at the first match. It returns nothing, so it can use ASSERT, and a missing
// pattern leaves the file unwritten.
void Replace(const fs::path& path, const std::string& from, const std::string& to) {
    auto text = ReadTextFile(path);
    ASSERT_TRUE(text) << path;
    const auto at = text->find(from);
    ASSERT_NE(at, std::string::npos) << from << " not in " << path;
    text->replace(at, from.size(), to);
    // Binary mode writes the line ends as they are in the text, and the temporary stream is closed
    // before the next step reads the file.
    std::ofstream(path, std::ios::binary) << *text;
}

TEST_F(NewIssue, TheCheckReportsTheFaultsOfEveryFile) {
    WriteNew({});
    // A main screen whose palette loses a text colour and whose SAVE button
    // merges with the panel.
    std::string error;
    auto main = png::ReadIndexedPng(dir_ / "pictures" / "main.png", error);
    ASSERT_TRUE(main) << error;
    main->palette[0xFC] = {1, 2, 3};
    // The pixel at x 70, y 395, is on the SAVE button's edge. Giving it index 0, the colour
    // outside, is enough for the button to be reported.
    main->pixels[static_cast<std::size_t>(395 * main->width + 70)] = 0;
    ASSERT_TRUE(png::WriteIndexedPng(dir_ / "pictures" / "main.png", *main, error)) << error;
    Replace(dir_ / "font" / "screenfont.txt", "glyph 0x41", "glyph 0x20");

    // Builds from the folder as it stands at each call, so edits made between calls add up. The
    // build must fail each time, and all its errors come back as one text.
    const auto checked = [&] {
        BuildOptions options;
        options.issueDir = dir_;
        IssueBuild build;
        Diagnostics diagnostics;
        EXPECT_FALSE(BuildIssue(options, build, diagnostics));
        return Joined(diagnostics.Errors());
    };
    // With a sound manifest: the article, the contents, the font and the
    // picture, each at its place.
    Replace(dir_ / "articles" / "02.txt", "{cyan}light cyan", "{pink}light cyan");
    Replace(dir_ / "contents.txt", "subheading The markup", "subhead The markup");
    auto errors = checked();
    // All five parts are looked for in the errors of a single build, so a check that stopped at
    // the first bad file would fail here.
    for (const auto* part : {"articles/02.txt:7:15:", "contents.txt:9:", "font/screenfont.txt:600:",
                             "main.png: palette entry 0xFC", "main.png: the SAVE button"}) {
        EXPECT_NE(errors.find(part), std::string::npos) << part << " not in:\n" << errors;
    }
    // A broken manifest still lets the font and the pictures be checked.
    Replace(dir_ / "manifest.txt", "data-area-base 49152", "data-area-base 49153");
    errors = checked();
    // The earlier faults are still on disk, but the article and the contents are left out of this
    // list: with a broken manifest only the font and the pictures are expected to be checked as
    // well.
    for (const auto* part : {"manifest.txt:8:", "font/screenfont.txt:600:", "main.png: the SAVE"}) {
        EXPECT_NE(errors.find(part), std::string::npos) << part << " not in:\n" << errors;
    }
}

}  // namespace
}  // namespace zx::pack
