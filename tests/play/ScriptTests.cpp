#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "frontends/play/KeyNames.h"
#include "frontends/play/Script.h"

namespace zx::play {
namespace {

struct KeyCase {
    const char* name;
    std::uint8_t scanCode;
    std::uint8_t character;
};

void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.name;
}

class KeyName : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyName, GivesTheBiosScanCodeAndCharacter) {
    const KeyCase& c = GetParam();
    const auto key = KeyFromName(c.name);
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->scanCode, c.scanCode);
    EXPECT_EQ(key->character, c.character);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyName,
    ::testing::Values(KeyCase{"Esc", 0x01, 0x1B}, KeyCase{"Enter", 0x1C, 0x0D},
                      KeyCase{"Space", 0x39, ' '}, KeyCase{"Up", 0x48, 0}, KeyCase{"Down", 0x50, 0},
                      KeyCase{"Left", 0x4B, 0}, KeyCase{"Right", 0x4D, 0}, KeyCase{"Home", 0x47, 0},
                      KeyCase{"End", 0x4F, 0}, KeyCase{"PgUp", 0x49, 0}, KeyCase{"PgDn", 0x51, 0},
                      KeyCase{"KP1", 0x4F, '1'}, KeyCase{"KP2", 0x50, '2'},
                      KeyCase{"KP4", 0x4B, '4'}, KeyCase{"KP6", 0x4D, '6'},
                      KeyCase{"KP7", 0x47, '7'}, KeyCase{"KP8", 0x48, '8'}, KeyCase{"S", 0x1F, 's'},
                      KeyCase{"shift+S", 0x1F, 'S'}, KeyCase{"A", 0x1E, 'a'},
                      KeyCase{"Z", 0x2C, 'z'}, KeyCase{"F1", 0x3B, 0}, KeyCase{"F10", 0x44, 0},
                      KeyCase{"F12", 0x86, 0}, KeyCase{"0x1f", 0x1F, 0}, KeyCase{"0xFF", 0xFF, 0},
                      KeyCase{"esc", 0x01, 0x1B}));

TEST(KeyName, UnknownNamesAreRefused) {
    for (const char* name :
         {"", "Escape", "0x", "0x100", "0xG1", "shift+Esc", "F13", "KP0", "AB"}) {
        EXPECT_FALSE(KeyFromName(name).has_value()) << name;
    }
}

TEST(Script, CommandsCommentsAndClickInThreeSteps) {
    std::istringstream in(
        "# a comment line\n"
        "\n"
        "key Enter   # trailing comment\n"
        "keys Down Down Esc\n"
        "click 20 -3\n"
        "press both\n"
        "release\n"
        "shot out.png\n"
        "text out.txt\n");
    Script script;
    ScriptError error;
    ASSERT_TRUE(ParseScript(in, script, error)) << error.message;
    ASSERT_EQ(script.commands.size(), 9U);
    EXPECT_EQ(script.commands[0].line, 3);
    EXPECT_EQ(script.commands[0].source, "key Enter");
    EXPECT_EQ(script.commands[1].keys.size(), 3U);
    const Command& move = script.commands[2];
    EXPECT_EQ(move.kind, Command::Kind::Mouse);
    EXPECT_EQ(move.x, 20);
    EXPECT_EQ(move.y, -3);
    EXPECT_EQ(script.commands[3].buttons, MouseLeftButton);
    EXPECT_EQ(script.commands[4].buttons, 0);
    EXPECT_EQ(script.commands[4].line, 5);
    EXPECT_EQ(script.commands[5].buttons, MouseLeftButton | MouseRightButton);
    EXPECT_EQ(script.commands[7].kind, Command::Kind::Shot);
    EXPECT_EQ(script.commands[8].file, "out.txt");
    EXPECT_FALSE(script.commands[8].isInput());
}

TEST(Script, ABadLineIsReportedWithItsNumber) {
    const char* bad[] = {"jump",        "key",     "key Esc Enter", "key Foo",     "keys",
                         "keys Up Foo", "mouse 1", "mouse x 2",     "mouse 1 2 3", "mouse 1 999999",
                         "click 1",     "press",   "press top",     "release now", "shot",
                         "text a b"};
    for (const char* line : bad) {
        std::istringstream in(std::string("key Esc\n# fine\n") + line + "\nkey Esc\n");
        Script script;
        ScriptError error;
        EXPECT_FALSE(ParseScript(in, script, error)) << line;
        EXPECT_EQ(error.line, 3) << line;
        EXPECT_FALSE(error.message.empty());
    }
}

}  // namespace
}  // namespace zx::play
