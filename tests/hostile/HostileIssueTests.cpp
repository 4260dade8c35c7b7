// The reader on damaged and hostile issue files, run whole on the virtual
// PC: it either runs to its closing text or stops with its message, never
// crashes or hangs (the test's time limit would show it), never changes its
// own file, and leaves nothing in its directory but whole CIKK files.

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "HostileIssue.h"
#include "TempDirectory.h"
#include "data/DataArea.h"
#include "data/IndexLookup.h"
#include "data/ProgramFile.h"
#include "data/Scramble.h"
#include "platform/ScanCodes.h"
#include "support/ScriptedInput.h"

namespace zx::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

enum class Expect { Runs, StopsWithMessage };

struct Damage {
    const char* name;
    Expect expect;
    std::function<void(Bytes&)> apply;
};

void PrintTo(const Damage& d, std::ostream* os) {
    *os << d.name;
}

std::uint32_t At(std::uint32_t dataAreaOffset) {
    return data::DataAreaBase + dataAreaOffset;
}

void Fill(Bytes& file, std::uint32_t from, std::uint32_t length, std::uint8_t value) {
    std::fill_n(file.begin() + from, length, value);
}

void Noise(Bytes& file, std::uint32_t from, std::uint32_t length, std::uint32_t seed) {
    std::mt19937 random(seed);
    for (std::uint32_t i = 0; i < length; ++i) {
        file[from + i] = static_cast<std::uint8_t>(random());
    }
}

std::function<void(Bytes&)> CutAt(std::uint32_t length) {
    return [length](Bytes& file) { file.resize(length); };
}

const Damage Damages[] = {
    {"Empty", Expect::StopsWithMessage, CutAt(0)},
    {"OnlyTheExecutablePart", Expect::StopsWithMessage, CutAt(data::DataAreaBase)},
    {"CutInsideTheExecutablePart", Expect::StopsWithMessage, CutAt(1000)},
    {"CutBeforeTheMainPicture", Expect::StopsWithMessage, CutAt(At(data::MainPictureOffset))},
    {"CutBeforeTheWatermark", Expect::StopsWithMessage, CutAt(At(data::WatermarkMaskOffset))},
    {"CutBeforeTheFirstFarewell", Expect::StopsWithMessage, CutAt(At(data::FirstFarewellOffset))},
    {"CutBeforeTheSecondFarewell", Expect::StopsWithMessage, CutAt(At(data::SecondFarewellOffset))},
    {"CutBeforeTheArticleBlob", Expect::StopsWithMessage, CutAt(At(data::ArticleBlobOffset))},
    {"CutBeforeTheLastArticle", Expect::StopsWithMessage,
     CutAt(At(data::ArticleBlobOffset) + 138050)},
    {"OneByteShort", Expect::StopsWithMessage, CutAt(data::ProgramFileMinimumSize - 1)},
    {"OneByteOver", Expect::Runs, [](Bytes& file) { file.push_back(0x5A); }},
    {"OversizedByAMegabyte", Expect::Runs,
     [](Bytes& file) { file.resize(file.size() + (1u << 20), 0xC0); }},
    {"EveryPictureNoise", Expect::Runs,
     [](Bytes& file) { Noise(file, At(0), data::ArticleBlobOffset, 1); }},
    {"EveryPictureFFh", Expect::Runs,
     [](Bytes& file) { Fill(file, At(0), data::ArticleBlobOffset, 0xFF); }},
    {"EveryPicture00h", Expect::Runs,
     [](Bytes& file) { Fill(file, At(0), data::ArticleBlobOffset, 0x00); }},
    // Runs of no pixels all the way to the end of the file: the decoder
    // reaches the end of the file with pictures unfinished.
    {"EmptyRunsToTheEndOfTheFile", Expect::Runs,
     [](Bytes& file) { Fill(file, At(0), data::DataAreaSize, 0xC0); }},
    {"ArticleBlobNoise", Expect::Runs,
     [](Bytes& file) { Noise(file, At(data::ArticleBlobOffset), data::ArticleBlobSize, 2); }},
    {"ArticleBlobFFh", Expect::Runs,
     [](Bytes& file) { Fill(file, At(data::ArticleBlobOffset), data::ArticleBlobSize, 0xFF); }},
    {"ArticleBlob00h", Expect::Runs,
     [](Bytes& file) { Fill(file, At(data::ArticleBlobOffset), data::ArticleBlobSize, 0x00); }},
    {"WholeDataAreaNoise", Expect::Runs,
     [](Bytes& file) { Noise(file, At(0), data::DataAreaSize, 3); }},
};

class DamagedIssue : public ::testing::TestWithParam<Damage> {
  protected:
    TempDirectory directory;
};

TEST_P(DamagedIssue, RunsOrStopsWithItsMessageAndWritesOnlyWholeSaveFiles) {
    Bytes file = BuiltIssueBytes();
    GetParam().apply(file);
    const auto issuePath = directory.path() / data::ProgramFileName;
    WriteBytes(issuePath, file);

    machine::VirtualPc pc(machine::VirtualPcOptions{.directory = directory.path()});
    ScriptedInput input(pc);
    for (const std::uint8_t key : SessionKeys()) {
        input.key(key);
    }
    const RunOutcome outcome = RunReaderOn(pc);

    ASSERT_TRUE(outcome.terminated) << "the reader did not end; it waited for more input";
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_FALSE(pc.video().graphicsMode());
    const std::string screen = TextScreen(pc);
    if (GetParam().expect == Expect::StopsWithMessage) {
        EXPECT_NE(screen.find("ZANDREX.EXE NOT FOUND OR DAMAGED"), std::string::npos) << screen;
    } else {
        EXPECT_NE(screen.find("Just joking! :-)"), std::string::npos) << screen;
    }
    EXPECT_EQ(ReadFileBytes(issuePath), file) << "the reader changed its own file";
    EXPECT_TRUE(UnexpectedFiles(directory.path()).empty());

    // The session saved articles 4 and 17: their bytes as the file holds
    // them, descrambled, whatever they are.
    for (const std::uint8_t article : {std::uint8_t{4}, std::uint8_t{17}}) {
        char name[] = "CIKK_000.ZX1";
        name[6] = static_cast<char>('0' + article / 10);
        name[7] = static_cast<char>('0' + article % 10);
        if (GetParam().expect == Expect::StopsWithMessage) {
            EXPECT_FALSE(std::filesystem::exists(directory.path() / name));
            continue;
        }
        ASSERT_TRUE(std::filesystem::exists(directory.path() / name))
            << name << ": the session did not get as far as saving";
        const std::uint32_t from = At(data::ArticleBlobOffset) + data::ArticleOffsetOf(article);
        Bytes expected(file.begin() + from, file.begin() + from + data::SaveLengthOf(article));
        data::DescrambleInPlace(expected.data(), static_cast<std::uint16_t>(expected.size()));
        EXPECT_EQ(ReadFileBytes(directory.path() / name), expected) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Hostile, DamagedIssue, ::testing::ValuesIn(Damages),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(MissingIssue, NoFileStopsWithItsMessage) {
    TempDirectory directory;
    machine::VirtualPc pc(machine::VirtualPcOptions{.directory = directory.path()});
    ScriptedInput input(pc);
    input.key(key::Space);
    const RunOutcome outcome = RunReaderOn(pc);
    ASSERT_TRUE(outcome.terminated);
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_NE(TextScreen(pc).find("ZANDREX.EXE NOT FOUND OR DAMAGED"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_empty(directory.path()));
}

TEST(MissingIssue, ADirectoryOfThatNameStopsWithItsMessageAndStays) {
    TempDirectory directory;
    std::filesystem::create_directory(directory.path() / data::ProgramFileName);
    machine::VirtualPc pc(machine::VirtualPcOptions{.directory = directory.path()});
    ScriptedInput input(pc);
    input.key(key::Space);
    const RunOutcome outcome = RunReaderOn(pc);
    ASSERT_TRUE(outcome.terminated);
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_NE(TextScreen(pc).find("ZANDREX.EXE NOT FOUND OR DAMAGED"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(directory.path() / data::ProgramFileName));
    EXPECT_TRUE(UnexpectedFiles(directory.path()).empty());
}

// The extended memory failing in the middle of reading: a restore of the
// snapshot that can't move a bank frees the block and ends the program in
// text mode, exit code 0, with nothing half written.
TEST(FailingSnapshot, AFailedRestoreMidSessionEndsInTextModeWithNothingHalfWritten) {
    // The save takes five moves and every restore five more: these fail a
    // full bank of a restore during the session, and the last one's bank 4.
    for (const unsigned failingMove : {7u, 18u, 33u, 40u, 60u}) {
        TempDirectory directory;
        WriteBytes(directory.path() / data::ProgramFileName, BuiltIssueBytes());
        machine::VirtualPcOptions options;
        options.directory = directory.path();
        options.failures = {{machine::Service::XmsMove, failingMove}};
        machine::VirtualPc pc(options);
        ScriptedInput input(pc);
        for (const std::uint8_t key : SessionKeys()) {
            input.key(key);
        }
        const RunOutcome outcome = RunReaderOn(pc);
        ASSERT_TRUE(outcome.terminated) << "move " << failingMove;
        EXPECT_EQ(outcome.exitCode, 0);
        EXPECT_FALSE(pc.video().graphicsMode());
        EXPECT_EQ(pc.xms().handlesInUse(), 0u) << "move " << failingMove;
        EXPECT_TRUE(UnexpectedFiles(directory.path()).empty()) << "move " << failingMove;
    }
}

// What else lies in the reader's directory can't lead its writes astray: a
// save file name taken by a directory or by a link to a file elsewhere is
// refused, and what they point at is untouched.
TEST(HostileDirectory, ASaveNameTakenByADirectoryOrALinkWritesNothingThroughIt) {
    TempDirectory directory;
    TempDirectory elsewhere;
    WriteBytes(directory.path() / data::ProgramFileName, BuiltIssueBytes());
    std::filesystem::create_directory(directory.path() / "CIKK_004.ZX1");
    const Bytes victim{'k', 'e', 'e', 'p'};
    WriteBytes(elsewhere.path() / "victim", victim);
    std::filesystem::create_symlink(elsewhere.path() / "victim", directory.path() / "CIKK_017.ZX1");

    machine::VirtualPc pc(machine::VirtualPcOptions{.directory = directory.path()});
    ScriptedInput input(pc);
    for (const std::uint8_t key : SessionKeys()) {
        input.key(key);
    }
    const RunOutcome outcome = RunReaderOn(pc);
    ASSERT_TRUE(outcome.terminated);
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_NE(TextScreen(pc).find("Just joking! :-)"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(directory.path() / "CIKK_004.ZX1"));
    EXPECT_TRUE(std::filesystem::is_empty(directory.path() / "CIKK_004.ZX1"));
    EXPECT_TRUE(std::filesystem::is_symlink(directory.path() / "CIKK_017.ZX1"));
    EXPECT_EQ(ReadFileBytes(elsewhere.path() / "victim"), victim);
}

}  // namespace
}  // namespace zx::testing
