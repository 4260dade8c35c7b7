#include <gtest/gtest.h>

#include <string>

#include "machine/Cp437.h"
#include "machine/VirtualPc.h"

namespace zx::machine {
namespace {

struct PrintCase {
    const char* name;
    std::string text;
    int row;
    int column;
    int checkRow;
    int checkColumn;
    char expected;
};

void PrintTo(const PrintCase& c, std::ostream* out) {
    *out << c.name;
}

class DosPrint : public ::testing::TestWithParam<PrintCase> {};

TEST_P(DosPrint, MovesTheCursorAsTheBiosTeletypeDoes) {
    const PrintCase& c = GetParam();
    VirtualPc pc;
    pc.BiosSetVideoMode(3);
    pc.DosPrint(c.text.c_str());
    EXPECT_EQ(pc.text().cursorRow(), c.row);
    EXPECT_EQ(pc.text().cursorColumn(), c.column);
    EXPECT_EQ(pc.text().character(c.checkRow, c.checkColumn), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DosPrint,
    ::testing::Values(PrintCase{"CrLf", "AB\r\nC$", 1, 1, 1, 0, 'C'},
                      PrintCase{"LfKeepsColumn", "AB\nC$", 1, 3, 1, 2, 'C'},
                      PrintCase{"CrReturnsToColumn0", "AB\rX$", 0, 1, 0, 0, 'X'},
                      PrintCase{"BackspaceStepsBack", "AB\bX$", 0, 2, 0, 1, 'X'},
                      PrintCase{"BackspaceStopsAtColumn0", "\bX$", 0, 1, 0, 0, 'X'},
                      PrintCase{"DollarEndsAndIsNotShown", "A$B", 0, 1, 0, 1, ' '},
                      PrintCase{"EightyCharactersWrap", std::string(80, 'x') + "$", 1, 0, 0, 79,
                                'x'},
                      PrintCase{"WrappedTextGoesOn", std::string(80, 'x') + "y$", 1, 1, 1, 0, 'y'},
                      PrintCase{"NulEndsATextWithoutDollar", std::string("AB"), 0, 2, 0, 1, 'B'}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(TextScreen, PrintPastTheBottomScrollsUpAndKeepsTheCursorOnRow24) {
    VirtualPc pc;
    pc.BiosSetVideoMode(3);
    pc.WriteMemory({TextMemorySegment, 1}, 0x1F);  // row 0 blue
    std::string text;
    for (char c = 'a'; c < 'a' + 25; ++c) {
        text += c;
        text += "\r\n";
    }
    pc.DosPrint((text + "$").c_str());
    EXPECT_EQ(pc.text().cursorRow(), 24);
    EXPECT_EQ(pc.text().cursorColumn(), 0);
    EXPECT_EQ(pc.text().character(0, 0), 'b');
    EXPECT_EQ(pc.text().character(23, 0), 'y');
    EXPECT_EQ(pc.text().character(24, 0), ' ');
    EXPECT_EQ(pc.text().attribute(0, 0), 0x07);  // the blue cell scrolled away

    // A wrap at the very last cell scrolls too.
    pc.DosPrint((std::string(79, '-') + "!$").c_str());
    EXPECT_EQ(pc.text().character(23, 79), '!');
    EXPECT_EQ(pc.text().cursorRow(), 24);
}

TEST(TextScreen, TextMemoryAtB800HoldsCharacterAndAttributePairs) {
    VirtualPc pc;
    pc.BiosSetVideoMode(3);
    pc.WriteMemory({TextMemorySegment, 2 * 81}, 'Z');  // row 1, column 1
    pc.WriteMemory({TextMemorySegment, 2 * 81 + 1}, 0x1F);
    EXPECT_EQ(pc.text().character(1, 1), 'Z');
    EXPECT_EQ(pc.text().attribute(1, 1), 0x1F);
    EXPECT_EQ(pc.ReadMemory({0xB000, 0x8000 + 2 * 81}), 'Z');  // same place, other segment

    // Printing keeps the attribute that is there.
    pc.DosPrint("\r\nQ$");
    EXPECT_EQ(pc.text().attribute(1, 0), 0x07);

    // Mode 3 clears the screen and homes the cursor.
    pc.BiosSetVideoMode(3);
    EXPECT_EQ(pc.text().character(1, 1), ' ');
    EXPECT_EQ(pc.text().attribute(1, 1), 0x07);
    EXPECT_EQ(pc.text().cursorRow(), 0);
    EXPECT_EQ(pc.text().cursorColumn(), 0);
}

TEST(TextScreen, Utf8HasTwentyFiveTrimmedLinesInCodePage437) {
    VirtualPc pc;
    pc.BiosSetVideoMode(3);
    pc.DosPrint("Caf\x82 \xB3x  $");
    const std::string screen = pc.text().utf8();
    EXPECT_EQ(screen.substr(0, screen.find('\n')), "Caf\xC3\xA9 \xE2\x94\x82x");
    EXPECT_EQ(std::count(screen.begin(), screen.end(), '\n'), 25);
    EXPECT_EQ(screen.substr(screen.find('\n')), std::string(25, '\n'));
}

TEST(TextScreen, OutOfRangeCellsAndMemoryAreHarmless) {
    VirtualPc pc;
    pc.BiosSetVideoMode(3);
    EXPECT_EQ(pc.text().character(25, 0), ' ');
    EXPECT_EQ(pc.text().character(-1, 0), ' ');
    EXPECT_EQ(pc.text().attribute(0, 80), 0x07);
    pc.WriteMemory({0x1000, 0}, 1);  // no memory there
    EXPECT_EQ(pc.ReadMemory({0x1000, 0}), 0xFF);
    pc.DosPrint(nullptr);
    EXPECT_EQ(pc.text().cursorColumn(), 0);
}

TEST(Cp437, UnicodeCharactersFindTheirByte) {
    EXPECT_EQ(Cp437Byte(U'A'), 'A');
    EXPECT_EQ(Cp437Byte(U'\u00F6'), 0x94);  // ö
    EXPECT_EQ(Cp437Byte(U'\u00E1'), 0xA0);  // á
    EXPECT_EQ(Cp437Byte(U'\u0151'), 0);     // ő is not in CP437
    EXPECT_EQ(Cp437Byte(U'\n'), 0);
    EXPECT_EQ(FirstCodePoint("\xC3\xB6x"), U'\u00F6');
    EXPECT_EQ(FirstCodePoint("\xC3"), 0U);  // cut short
    EXPECT_EQ(FirstCodePoint("\xC3("), 0U);
    EXPECT_EQ(FirstCodePoint(""), 0U);
}

}  // namespace
}  // namespace zx::machine
