// Saving where the disk says no: a directory that refuses the create (read
// only), a disk that takes only part of the write (full), whether or not the
// write says so, and renames and deletes that fail on the way. The viewer
// goes on as if nothing happened, the article in the ReadBuffer stays as it
// was read, no half file is left, and an earlier save of the article is
// always whole under its own name.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "HostileIssue.h"
#include "TempDirectory.h"
#include "browse/ArticleViewer.h"
#include "browse/ContentsBrowser.h"
#include "data/DataArea.h"
#include "data/IndexLookup.h"
#include "data/Scramble.h"
#include "platform/ScanCodes.h"
#include "testbed/ComposedReader.h"

namespace zx::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t Article = 17;
constexpr char SaveName[] = "CIKK_017.ZX1";

struct ViewerRun {
    std::vector<Bytes> screens;  // every new screen the viewer polled on
    Bytes readBuffer;
    bool saveFileThere = false;
    Bytes saveFile;
};

// Opens article 17 from the contents and runs the viewer on the keys: pages
// and saves in between, Esc at the end.
ViewerRun RunViewer(machine::VirtualPcOptions options, const TempDirectory& directory,
                    const Bytes& earlierSave = {},
                    std::initializer_list<std::uint8_t> keys = {key::Down, key::S, key::Down,
                                                                key::Up, key::S, key::End, key::S,
                                                                key::Esc}) {
    WriteBytes(directory.path() / data::ProgramFileName, BuiltIssueBytes());
    if (!earlierSave.empty()) {
        WriteBytes(directory.path() / SaveName, earlierSave);
    }
    options.directory = directory.path();
    auto c = ComposeReader(options);
    c->selectArticle(Article);
    browse::ShowContentsPage(c->session);
    ViewerRun run;
    c->pc.setPollHook([&](machine::PollKind kind) {
        if (kind != machine::PollKind::KeyTest) {
            return;
        }
        Bytes screen(c->pc.video().frame(), c->pc.video().frame() + 640 * 480);
        if (run.screens.empty() || run.screens.back() != screen) {
            run.screens.push_back(std::move(screen));
        }
    });
    for (const std::uint8_t key : keys) {
        c->pc.pushKey(key, 0);
    }
    ArticleViewer(c->session);
    EXPECT_EQ(c->pc.keyboard().size(), 0u);
    EXPECT_EQ(c->pc.files().openCount(), 1u) << "only the program file stays open";
    run.readBuffer.assign(c->file.ReadBuffer, c->file.ReadBuffer + data::ReadBufferSize);
    run.saveFileThere = std::filesystem::exists(directory.path() / SaveName);
    if (run.saveFileThere) {
        run.saveFile = ReadFileBytes(directory.path() / SaveName);
    }
    return run;
}

Bytes Article17AsSaved() {
    const Bytes& issue = BuiltIssueBytes();
    const std::size_t from =
        data::DataAreaBase + data::ArticleBlobOffset + data::ArticleOffsetOf(Article);
    Bytes text(issue.begin() + static_cast<std::ptrdiff_t>(from),
               issue.begin() + static_cast<std::ptrdiff_t>(from + data::SaveLengthOf(Article)));
    data::DescrambleInPlace(text.data(), static_cast<std::uint16_t>(text.size()));
    return text;
}

struct Failure {
    const char* name;
    bool failCreate;
    int shortWriteBytes;
    bool shortWriteReportsWhole = false;
};

void PrintTo(const Failure& f, std::ostream* os) {
    *os << f.name;
}

class FailingSave : public ::testing::TestWithParam<Failure> {
  protected:
    void SetUp() override {
        normal = RunViewer({}, normalDirectory);
        ASSERT_TRUE(normal.saveFileThere);
        ASSERT_EQ(normal.saveFile, Article17AsSaved());
    }

    machine::VirtualPcOptions Options() const {
        machine::VirtualPcOptions options;
        if (GetParam().failCreate) {
            options.failures = {{machine::Service::Create, 1, true}};
        }
        options.shortWriteBytes = GetParam().shortWriteBytes;
        options.shortWriteReportsWhole = GetParam().shortWriteReportsWhole;
        return options;
    }

    TempDirectory normalDirectory;
    TempDirectory directory;
    ViewerRun normal;
};

TEST_P(FailingSave, ChangesNothingOnScreenOrInTheBufferAndLeavesNoHalfFile) {
    const ViewerRun failing = RunViewer(Options(), directory);
    EXPECT_EQ(failing.screens.size(), normal.screens.size());
    EXPECT_TRUE(failing.screens == normal.screens)
        << "the pages after a failed save differ from those after a good one";
    EXPECT_TRUE(failing.readBuffer == normal.readBuffer) << "the ReadBuffer was not scrambled back";
    EXPECT_FALSE(failing.saveFileThere);
    EXPECT_TRUE(UnexpectedFiles(directory.path()).empty());
}

// An earlier save with bytes of its own (the size a save has), so that a
// kept file and a rewritten one differ.
Bytes EarlierSave() {
    Bytes earlier = Article17AsSaved();
    for (std::size_t i = 0; i < earlier.size(); i += 97) {
        earlier[i] = static_cast<std::uint8_t>(earlier[i] ^ 0x55);
    }
    return earlier;
}

TEST_P(FailingSave, KeepsAnEarlierSave) {
    const Bytes earlier = EarlierSave();
    const ViewerRun failing = RunViewer(Options(), directory, earlier);
    ASSERT_TRUE(failing.saveFileThere);
    EXPECT_EQ(failing.saveFile, earlier);
    EXPECT_TRUE(UnexpectedFiles(directory.path()).empty());
}

TEST(GoodSave, ReplacesAnEarlierSave) {
    TempDirectory directory;
    const ViewerRun run = RunViewer({}, directory, EarlierSave());
    ASSERT_TRUE(run.saveFileThere);
    EXPECT_EQ(run.saveFile, Article17AsSaved());
    EXPECT_TRUE(UnexpectedFiles(directory.path()).empty());
}

const Failure Failures[] = {
    {"ReadOnlyDirectory", true, -1},
    {"DiskFullAtOnce", false, 0},
    {"DiskFullAfter100Bytes", false, 100},
    {"DiskFullOneByteShort", false, 7921},
    {"DiskFullAtOnceTheWriteSaysWhole", false, 0, true},
    {"DiskFullAfter4KTheWriteSaysWhole", false, 4096, true},
    {"DiskFullOneByteShortTheWriteSaysWhole", false, 7921, true},
};

INSTANTIATE_TEST_SUITE_P(Hostile, FailingSave, ::testing::ValuesIn(Failures),
                         [](const auto& param) { return std::string(param.param.name); });

// One save over an earlier one, with a rename or a delete failing on the
// way. Whatever fails, a whole save is under the article's name: the new one
// once it took the name, else the earlier one, renamed back.
struct CutOff {
    const char* name;
    machine::VirtualPcOptions faults;
    bool replaced;                   // the new save took the name, else the earlier one is there
    std::vector<std::string> extra;  // files left beside it
};

void PrintTo(const CutOff& c, std::ostream* os) {
    *os << c.name;
}

class SaveCutOff : public ::testing::TestWithParam<CutOff> {};

TEST_P(SaveCutOff, LeavesAWholeSaveUnderItsName) {
    const CutOff& cut = GetParam();
    TempDirectory directory;
    const Bytes earlier = EarlierSave();
    const ViewerRun run = RunViewer(cut.faults, directory, earlier, {key::S, key::Esc});
    ASSERT_TRUE(run.saveFileThere);
    EXPECT_EQ(run.saveFile, cut.replaced ? Article17AsSaved() : earlier);
    std::vector<std::string> left = UnexpectedFiles(directory.path());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, cut.extra);
    if (!cut.extra.empty() && cut.extra.front() == "CIKK_017.BAK") {
        EXPECT_EQ(ReadFileBytes(directory.path() / "CIKK_017.BAK"), earlier)
            << "the earlier save left aside is whole";
    }
}

// The renames of one save: the earlier save aside (1), the new one into
// place (2), and on failure the earlier one back (3); the deletes: the .BAK
// once the new save has its name, else the temporary file.
const CutOff CutOffs[] = {
    {"EarlierSaveCannotStepAsideAtOnce", {.failures = {{machine::Service::Rename, 1}}}, true, {}},
    {"NewSaveCannotTakeTheName", {.failures = {{machine::Service::Rename, 2}}}, false, {}},
    {"EarlierSaveIsNotDeleted",
     {.failures = {{machine::Service::Delete, 1}}},
     true,
     {"CIKK_017.BAK"}},
    {"NewSaveCannotTakeTheNameNorBeDeleted",
     {.failures = {{machine::Service::Rename, 2}, {machine::Service::Delete, 1}}},
     false,
     {"CIKK_017.$$$"}},
};

INSTANTIATE_TEST_SUITE_P(Hostile, SaveCutOff, ::testing::ValuesIn(CutOffs),
                         [](const auto& param) { return std::string(param.param.name); });

// A .BAK that a save cut off earlier left beside a later save gives way to
// the next save, which then replaces the save under the article's name.
TEST(GoodSave, ReplacesAnEarlierSaveWithAnOldBakBesideIt) {
    TempDirectory directory;
    WriteBytes(directory.path() / "CIKK_017.BAK", Bytes(10, 'B'));
    const ViewerRun run = RunViewer({}, directory, EarlierSave());
    ASSERT_TRUE(run.saveFileThere);
    EXPECT_EQ(run.saveFile, Article17AsSaved());
    EXPECT_TRUE(UnexpectedFiles(directory.path()).empty());
}

}  // namespace
}  // namespace zx::testing
