#include <gtest/gtest.h>

#include "frontends/window/KeyMap.h"

namespace zx::window {
namespace {

SDL_Keysym Key(SDL_Scancode scancode, Uint16 mod = KMOD_NONE) {
    SDL_Keysym key{};
    key.scancode = scancode;
    key.mod = mod;
    return key;
}

struct KeyCase {
    const char* name;
    SDL_Scancode scancode;
    Uint16 mod;
    std::uint8_t scanCode;
    std::uint8_t character;
};

void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.name;
}

class BiosKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(BiosKeys, HostKeysGiveBiosScanCodesAndCharacters) {
    const KeyCase& c = GetParam();
    const auto key = BiosKey(Key(c.scancode, c.mod));
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->scanCode, c.scanCode);
    EXPECT_EQ(key->character, c.character);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BiosKeys,
    ::testing::Values(KeyCase{"Esc", SDL_SCANCODE_ESCAPE, KMOD_NONE, 0x01, 0x1B},
                      KeyCase{"Enter", SDL_SCANCODE_RETURN, KMOD_NONE, 0x1C, 0x0D},
                      KeyCase{"KeypadEnter", SDL_SCANCODE_KP_ENTER, KMOD_NONE, 0x1C, 0x0D},
                      KeyCase{"S", SDL_SCANCODE_S, KMOD_NONE, 0x1F, 's'},
                      KeyCase{"ShiftS", SDL_SCANCODE_S, KMOD_LSHIFT, 0x1F, 'S'},
                      KeyCase{"CapsS", SDL_SCANCODE_S, KMOD_CAPS, 0x1F, 'S'},
                      KeyCase{"Up", SDL_SCANCODE_UP, KMOD_NONE, 0x48, 0},
                      KeyCase{"Keypad8", SDL_SCANCODE_KP_8, KMOD_NONE, 0x48, 0},
                      KeyCase{"Keypad8NumLock", SDL_SCANCODE_KP_8, KMOD_NUM, 0x48, '8'},
                      KeyCase{"Keypad7", SDL_SCANCODE_KP_7, KMOD_NUM, 0x47, '7'},
                      KeyCase{"Keypad1", SDL_SCANCODE_KP_1, KMOD_NONE, 0x4F, 0},
                      KeyCase{"Keypad2", SDL_SCANCODE_KP_2, KMOD_NONE, 0x50, 0},
                      KeyCase{"Keypad4", SDL_SCANCODE_KP_4, KMOD_NONE, 0x4B, 0},
                      KeyCase{"Keypad6", SDL_SCANCODE_KP_6, KMOD_NUM, 0x4D, '6'},
                      KeyCase{"End", SDL_SCANCODE_END, KMOD_NONE, 0x4F, 0},
                      KeyCase{"F1", SDL_SCANCODE_F1, KMOD_NONE, 0x3B, 0}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(BiosKeys, KeysWithoutABiosCodeGiveNothing) {
    EXPECT_FALSE(BiosKey(Key(SDL_SCANCODE_LSHIFT)).has_value());
    EXPECT_FALSE(BiosKey(Key(SDL_SCANCODE_PRINTSCREEN)).has_value());
}

TEST(BiosKeys, LettersComeFromTheLayoutAndScanCodesFromThePlace) {
    // German layout: the key right of T carries Z.
    SDL_Keysym key = Key(SDL_SCANCODE_Y);
    key.sym = 'z';
    auto press = BiosKey(key);
    ASSERT_TRUE(press.has_value());
    EXPECT_EQ(press->scanCode, 0x15);
    EXPECT_EQ(press->character, 'z');
    key.mod = KMOD_LSHIFT;
    EXPECT_EQ(BiosKey(key)->character, 'Z');
    key.mod = KMOD_LCTRL;
    EXPECT_EQ(BiosKey(key)->character, 0x1A);  // Ctrl+Z
    // French layout: the M place carries a comma, which comes as text.
    key = Key(SDL_SCANCODE_M);
    key.sym = ',';
    press = BiosKey(key);
    EXPECT_EQ(press->scanCode, 0x32);
    EXPECT_EQ(press->character, 0);
}

frontend::FaceKey FrontEndKeyOf(const SDL_Keysym& key) {
    return frontend::FaceKeyOf(HostKeyOf(key));
}
using FrontEndKey = frontend::FaceKey;

TEST(FrontEndKeys, NeverReachTheProgram) {
    EXPECT_EQ(FrontEndKeyOf(Key(SDL_SCANCODE_RETURN, KMOD_LALT)), FrontEndKey::ToggleFullScreen);
    EXPECT_EQ(FrontEndKeyOf(Key(SDL_SCANCODE_KP_ENTER, KMOD_RALT)), FrontEndKey::ToggleFullScreen);
    EXPECT_EQ(FrontEndKeyOf(Key(SDL_SCANCODE_F5, KMOD_LCTRL)), FrontEndKey::Screenshot);
    EXPECT_EQ(FrontEndKeyOf(Key(SDL_SCANCODE_F4, KMOD_LALT)), FrontEndKey::Quit);
    EXPECT_EQ(FrontEndKeyOf(Key(SDL_SCANCODE_RETURN)), FrontEndKey::None);
    EXPECT_EQ(FrontEndKeyOf(Key(SDL_SCANCODE_F5)), FrontEndKey::None);
    EXPECT_EQ(FrontEndKeyOf(Key(SDL_SCANCODE_F4, KMOD_LCTRL)), FrontEndKey::None);
}

}  // namespace
}  // namespace zx::window
