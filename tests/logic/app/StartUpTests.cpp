// The start-up checks, the text-mode start screen and the orderly exit, run
// whole on the virtual PC.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempDirectory.h"
#include "data/ProgramFile.h"
#include "machine/VirtualPc.h"
#include "platform/ScanCodes.h"
#include "support/ProgramFileImage.h"
#include "support/ScriptedInput.h"

namespace zx::testing {
namespace {

std::string Row(const machine::VirtualPc& pc, int row) {
    std::string text;
    for (int column = 0; column < 80; ++column) {
        text += static_cast<char>(pc.text().character(row, column));
    }
    const auto end = text.find_last_not_of(' ');
    return end == std::string::npos ? std::string{} : text.substr(0, end + 1);
}

// Keys that take the reader from the start screen straight to its end: one
// for each key wait, and Esc to leave the contents.
std::vector<std::uint8_t> KeysThroughToTheEnd() {
    return {key::Space, key::A, key::Esc, key::Enter, key::Esc};
}

class StartUp : public ::testing::Test {
  protected:
    machine::VirtualPcOptions Options() const {
        machine::VirtualPcOptions options;
        options.directory = directory.path();
        return options;
    }

    TempDirectory directory;
    ProgramFileImage image;
};

struct FailedCheck {
    const char* name;
    bool mouse;
    bool xms;
    std::uint16_t xmsVersion;
    bool vesa;
    bool writeFile;
    int fileLengthChange;  // bytes added to (or taken from) the shortest good file
    int messageRow;
    const char* message;
};

void PrintTo(const FailedCheck& c, std::ostream* os) {
    *os << c.name;
}

class FailedStartUp : public StartUp, public ::testing::WithParamInterface<FailedCheck> {};

TEST_P(FailedStartUp, PrintsOnlyItsMessageAndEndsWithExitCode0) {
    const FailedCheck& check = GetParam();
    if (check.writeFile) {
        image.bytes().resize(image.bytes().size() +
                             static_cast<std::size_t>(check.fileLengthChange));
        image.write(directory.path());
    }
    machine::VirtualPcOptions options = Options();
    options.mouse = check.mouse;
    options.xms = check.xms;
    options.xmsVersion = check.xmsVersion;
    options.vesa = check.vesa;
    machine::VirtualPc pc(options);

    const RunOutcome outcome = RunReaderOn(pc);

    EXPECT_TRUE(outcome.terminated);
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_FALSE(pc.video().graphicsMode());
    for (int row = 0; row < 25; ++row) {
        EXPECT_EQ(Row(pc, row), row == check.messageRow ? check.message : "") << "row " << row;
    }
    // No line break after the message: the cursor stays right behind it.
    EXPECT_EQ(pc.text().cursorRow(), check.messageRow);
    EXPECT_EQ(pc.text().cursorColumn(), static_cast<int>(std::string(check.message).size()));
}

constexpr const char* MouseMessage = "FATAL ERROR: Mouse NOT installed!";
constexpr const char* XmsMessage = "FATAL ERROR: XMS DRIVER NOT FOUND! TRY USING HIMEM.SYS...";
constexpr const char* FileMessage = "FATAL ERROR: ZANDREX.EXE NOT FOUND OR DAMAGED!";

INSTANTIATE_TEST_SUITE_P(
    Checks, FailedStartUp,
    ::testing::Values(
        FailedCheck{"NoMouseEvenWithoutXmsAndVesa", false, false, 0x0300, false, true, 0, 0,
                    MouseMessage},
        FailedCheck{"NoMouse", false, true, 0x0300, true, true, 0, 0, MouseMessage},
        FailedCheck{"NoXms", true, false, 0x0300, true, true, 0, 1, XmsMessage},
        FailedCheck{"XmsVersion200", true, true, 0x0200, true, true, 0, 1, XmsMessage},
        FailedCheck{"XmsVersion100", true, true, 0x0100, true, true, 0, 1, XmsMessage},
        FailedCheck{"NoProgramFile", true, true, 0x0300, true, false, 0, 1, FileMessage},
        FailedCheck{"ProgramFileOneByteShort", true, true, 0x0300, true, true, -1, 1, FileMessage},
        FailedCheck{"ProgramFileWithoutDataArea", true, true, 0x0300, true, true,
                    -static_cast<int>(data::DataAreaSize), 1, FileMessage}),
    [](const auto& test) { return std::string(test.param.name); });

// A card without VESA, and a window that can't be placed on 64 KB banks,
// end the reader after the start screen, on the cleared text screen with the
// video message's two lines.
TEST_F(StartUp, UnusableVideoModeEndsWithTheVideoMessage) {
    image.write(directory.path());
    struct Case {
        const char* name;
        bool vesa;
        std::uint16_t granularityKb;
    };
    for (const Case& c : {Case{"no VESA", false, 64}, Case{"granularity 0", true, 0},
                          Case{"granularity 65", true, 65}, Case{"granularity 128", true, 128},
                          Case{"granularity 256", true, 256}, Case{"granularity 48", true, 48}}) {
        machine::VirtualPcOptions options = Options();
        options.vesa = c.vesa;
        options.granularityKb = c.granularityKb;
        machine::VirtualPc pc(options);
        ASSERT_TRUE(pc.pushKey(key::Space, ' '));

        const RunOutcome outcome = RunReaderOn(pc);

        EXPECT_TRUE(outcome.terminated) << c.name;
        EXPECT_EQ(outcome.exitCode, 0) << c.name;
        EXPECT_FALSE(pc.video().graphicsMode()) << c.name;
        EXPECT_EQ(Row(pc, 0), "FATAL ERROR: You videocard is NOT VESA compatible!") << c.name;
        EXPECT_EQ(Row(pc, 1), "             Try using a VESA emulator, like UNIVBE!") << c.name;
        EXPECT_EQ(Row(pc, 2), "") << c.name;
        EXPECT_EQ(pc.text().cursorRow(), 1) << c.name;
        EXPECT_EQ(pc.text().cursorColumn(), 52) << c.name;
    }
}

// The interrupt 33h vector is looked at before the driver is called: a
// vector at 0000:0000 or at an IRET is no driver, and is never called.
struct MouseVectorCase {
    const char* name;
    machine::MouseVector vector;
    std::vector<std::string> traceStart;
    bool detected;
};

void PrintTo(const MouseVectorCase& c, std::ostream* os) {
    *os << c.name;
}

class MousePresence : public StartUp, public ::testing::WithParamInterface<MouseVectorCase> {};

TEST_P(MousePresence, LooksAtTheVectorBeforeCallingTheDriver) {
    const MouseVectorCase& c = GetParam();
    image.write(directory.path());
    machine::VirtualPcOptions options = Options();
    options.mouseVector = c.vector;
    machine::VirtualPc pc(options);
    pc.setTracing(true);

    const RunOutcome outcome = RunReaderOn(pc);

    const std::vector<std::string>& trace = pc.trace().lines();
    ASSERT_GE(trace.size(), c.traceStart.size());
    EXPECT_EQ(std::vector<std::string>(
                  trace.begin(), trace.begin() + static_cast<std::ptrdiff_t>(c.traceStart.size())),
              c.traceStart);
    if (c.detected) {
        EXPECT_TRUE(outcome.stoppedWaiting);
        EXPECT_NE(Row(pc, 0), MouseMessage);
    } else {
        EXPECT_EQ(trace.size(), c.traceStart.size());
        EXPECT_TRUE(outcome.terminated);
        EXPECT_EQ(outcome.exitCode, 0);
        EXPECT_EQ(Row(pc, 0), MouseMessage);
    }
}

std::vector<std::string> VectorRead(const char* low, const char* high, const char* segLow,
                                    const char* segHigh) {
    return {std::string("read 0000:00CC -> ") + low, std::string("read 0000:00CD -> ") + high,
            std::string("read 0000:00CE -> ") + segLow,
            std::string("read 0000:00CF -> ") + segHigh};
}

std::vector<std::string> Then(std::vector<std::string> lines,
                              std::initializer_list<const char*> more) {
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

const char* const MessageLine = "21/09 print \"FATAL ERROR: Mouse NOT installed!\"";

INSTANTIATE_TEST_SUITE_P(
    Vectors, MousePresence,
    ::testing::Values(
        MouseVectorCase{"Driver", machine::MouseVector::Driver,
                        Then(VectorRead("10", "00", "00", "C8"),
                             {"read C800:0010 -> EB", "33/00 reset -> FFFF"}),
                        true},
        MouseVectorCase{
            "NullVector", machine::MouseVector::Null,
            Then(VectorRead("00", "00", "00", "00"), {MessageLine, "21/4C terminate 0"}), false},
        MouseVectorCase{"IretVector", machine::MouseVector::Iret,
                        Then(VectorRead("53", "FF", "00", "F0"),
                             {"read F000:FF53 -> CF", MessageLine, "21/4C terminate 0"}),
                        false}),
    [](const auto& test) { return std::string(test.param.name); });

// Runs the reader up to its first key wait and gives the screen there.
struct StartScreenSeen {
    bool seen = false;
    std::vector<std::string> rows;
    std::vector<std::uint8_t> titleAttributes;
    int cursorRow = -1;
    int cursorColumn = -1;
};

StartScreenSeen RunToStartScreen(machine::VirtualPc& pc) {
    StartScreenSeen seen;
    ScriptedInput script(pc);
    script.inspect([&](machine::VirtualPc& at) {
        seen.seen = true;
        for (int row = 0; row < 25; ++row) {
            seen.rows.push_back(Row(at, row));
        }
        for (int column = 0; column < 80; ++column) {
            seen.titleAttributes.push_back(at.text().attribute(0, column));
        }
        seen.cursorRow = at.text().cursorRow();
        seen.cursorColumn = at.text().cursorColumn();
    });
    RunReaderOn(pc);
    return seen;
}

TEST_F(StartUp, XmsVersionAbove200IsAccepted) {
    image.write(directory.path());
    for (const std::uint16_t version : {std::uint16_t{0x0201}, std::uint16_t{0x0300}}) {
        machine::VirtualPcOptions options = Options();
        options.xmsVersion = version;
        machine::VirtualPc pc(options);
        const StartScreenSeen seen = RunToStartScreen(pc);
        ASSERT_TRUE(seen.seen) << std::hex << version;
        EXPECT_EQ(seen.rows[13], "Press any key...") << std::hex << version;
    }
}

TEST_F(StartUp, ProgramFileLongerThanTheDataAreaIsAccepted) {
    image.bytes().resize(image.bytes().size() + 100);
    image.write(directory.path());
    machine::VirtualPc pc(Options());
    EXPECT_TRUE(RunToStartScreen(pc).seen);
}

TEST_F(StartUp, StartScreenKeepsTheTitleBarAndEndsOnRow13) {
    image.write(directory.path());
    machine::VirtualPc pc(Options());
    const StartScreenSeen seen = RunToStartScreen(pc);
    ASSERT_TRUE(seen.seen);

    EXPECT_EQ(seen.rows[0], std::string(22, ' ') + "ZANDREX #1 - hungarian discmagazine");
    EXPECT_EQ(seen.titleAttributes, std::vector<std::uint8_t>(80, 0x1F));
    EXPECT_EQ(seen.rows[1], "");
    for (std::size_t row = 2; row <= 4; ++row) {
        EXPECT_NE(seen.rows[row], "") << "credit line on row " << row;
    }
    EXPECT_EQ(seen.rows[5], "Setting up system...");
    EXPECT_EQ(seen.rows[6], "");
    EXPECT_EQ(seen.rows[7], "Initializing XMS memory...");
    EXPECT_EQ(seen.rows[8], "Allocating 320Kb XMS memory...");
    EXPECT_EQ(seen.rows[9], "Looking for a VESA compatible videocard...");
    EXPECT_EQ(seen.rows[10], "Looking for 110Kb conventional memory...");
    EXPECT_EQ(seen.rows[11], "Loading gfx...");
    EXPECT_EQ(seen.rows[12], "");
    EXPECT_EQ(seen.rows[13], "Press any key...");
    EXPECT_EQ(seen.cursorRow, 13);
    EXPECT_EQ(seen.cursorColumn, 16);
    for (std::size_t row = 14; row < 25; ++row) {
        EXPECT_EQ(seen.rows[row], "") << "row " << row;
    }
}

// Keys typed ahead run the reader to its end, and any key, Esc included,
// dismisses every key wait.
TEST_F(StartUp, TypedAheadKeysRunTheReaderToItsEndEscIncluded) {
    const std::vector<std::uint8_t> throughToTheEnd = KeysThroughToTheEnd();
    struct Keys {
        std::vector<std::uint8_t> scanCodes;
        std::uint8_t character;
    };
    for (const Keys& keys :
         {Keys{throughToTheEnd, 0},
          Keys{std::vector<std::uint8_t>(throughToTheEnd.size(), key::Esc), 0x1B}}) {
        image.write(directory.path());
        machine::VirtualPc pc(Options());
        for (const std::uint8_t scanCode : keys.scanCodes) {
            ASSERT_TRUE(pc.pushKey(scanCode, keys.character));
        }
        // No poll hook: a key wait with an empty buffer would stop the run.
        const RunOutcome outcome = RunReaderOn(pc);
        EXPECT_TRUE(outcome.terminated);
        EXPECT_EQ(outcome.exitCode, 0);
        EXPECT_EQ(pc.keyboard().size(), 0u);
    }
}

TEST_F(StartUp, ClosingTextStartsOnRow6AndEndsWithoutLineBreak) {
    image.write(directory.path());
    machine::VirtualPc pc(Options());
    for (const std::uint8_t scanCode : KeysThroughToTheEnd()) {
        pc.pushKey(scanCode, 0);
    }
    const RunOutcome outcome = RunReaderOn(pc);
    ASSERT_TRUE(outcome.terminated);
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_FALSE(pc.video().graphicsMode());

    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(Row(pc, row), "") << "row " << row;
    }
    EXPECT_EQ(Row(pc, 6), "Just joking! :-)");
    EXPECT_EQ(Row(pc, 7), "ZANDREX #1 - hungarian discmagazine");
    EXPECT_NE(Row(pc, 8), "");
    const std::string lastCredit = Row(pc, 9);
    EXPECT_NE(lastCredit, "");
    EXPECT_EQ(pc.text().cursorRow(), 9);
    EXPECT_EQ(pc.text().cursorColumn(), static_cast<int>(lastCredit.size()));
    for (int row = 10; row < 25; ++row) {
        EXPECT_EQ(Row(pc, row), "") << "row " << row;
    }
}

}  // namespace
}  // namespace zx::testing
