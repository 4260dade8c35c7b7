#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "frontends/shared/KeyTranslation.h"
#include "frontends/web/BrowserKey.h"
#include "frontends/web/PageKeys.h"
#include "platform/ScanCodes.h"

#if ZX_TEST_AGAINST_WINDOW
#include "frontends/window/KeyMap.h"
#endif

namespace zx::web {
namespace {

using frontend::AltHeld;
using frontend::ControlHeld;
using frontend::ShiftHeld;

// A keydown as the page hands it on, through the one key translation.
std::optional<KeyPress> BiosKeyOf(std::string_view code, std::string_view key, int modifiers) {
    return frontend::TranslateKey(HostKeyOf(code, key, (modifiers & ShiftHeld) != 0,
                                            (modifiers & ControlHeld) != 0,
                                            (modifiers & AltHeld) != 0));
}

frontend::FaceKey FaceKeyOf(std::string_view code, int modifiers) {
    return frontend::FaceKeyOf(HostKeyOf(code, "", (modifiers & ShiftHeld) != 0,
                                         (modifiers & ControlHeld) != 0,
                                         (modifiers & AltHeld) != 0));
}

#if ZX_TEST_AGAINST_WINDOW
// Every key of the window's map, by its place in both names, with what a
// US layout's KeyboardEvent.key says for it without and with Shift (the
// keypad with Num Lock on, where Shift gives the cursor keys).
struct SameKey {
    SDL_Scancode host;
    const char* code;
    const char* key;
    const char* shiftedKey;
};

constexpr SameKey SameKeys[] = {
    {SDL_SCANCODE_ESCAPE, "Escape", "Escape", "Escape"},
    {SDL_SCANCODE_1, "Digit1", "1", "!"},
    {SDL_SCANCODE_2, "Digit2", "2", "@"},
    {SDL_SCANCODE_3, "Digit3", "3", "#"},
    {SDL_SCANCODE_4, "Digit4", "4", "$"},
    {SDL_SCANCODE_5, "Digit5", "5", "%"},
    {SDL_SCANCODE_6, "Digit6", "6", "^"},
    {SDL_SCANCODE_7, "Digit7", "7", "&"},
    {SDL_SCANCODE_8, "Digit8", "8", "*"},
    {SDL_SCANCODE_9, "Digit9", "9", "("},
    {SDL_SCANCODE_0, "Digit0", "0", ")"},
    {SDL_SCANCODE_MINUS, "Minus", "-", "_"},
    {SDL_SCANCODE_EQUALS, "Equal", "=", "+"},
    {SDL_SCANCODE_BACKSPACE, "Backspace", "Backspace", "Backspace"},
    {SDL_SCANCODE_TAB, "Tab", "Tab", "Tab"},
    {SDL_SCANCODE_Q, "KeyQ", "q", "Q"},
    {SDL_SCANCODE_W, "KeyW", "w", "W"},
    {SDL_SCANCODE_E, "KeyE", "e", "E"},
    {SDL_SCANCODE_R, "KeyR", "r", "R"},
    {SDL_SCANCODE_T, "KeyT", "t", "T"},
    {SDL_SCANCODE_Y, "KeyY", "y", "Y"},
    {SDL_SCANCODE_U, "KeyU", "u", "U"},
    {SDL_SCANCODE_I, "KeyI", "i", "I"},
    {SDL_SCANCODE_O, "KeyO", "o", "O"},
    {SDL_SCANCODE_P, "KeyP", "p", "P"},
    {SDL_SCANCODE_LEFTBRACKET, "BracketLeft", "[", "{"},
    {SDL_SCANCODE_RIGHTBRACKET, "BracketRight", "]", "}"},
    {SDL_SCANCODE_RETURN, "Enter", "Enter", "Enter"},
    {SDL_SCANCODE_A, "KeyA", "a", "A"},
    {SDL_SCANCODE_S, "KeyS", "s", "S"},
    {SDL_SCANCODE_D, "KeyD", "d", "D"},
    {SDL_SCANCODE_F, "KeyF", "f", "F"},
    {SDL_SCANCODE_G, "KeyG", "g", "G"},
    {SDL_SCANCODE_H, "KeyH", "h", "H"},
    {SDL_SCANCODE_J, "KeyJ", "j", "J"},
    {SDL_SCANCODE_K, "KeyK", "k", "K"},
    {SDL_SCANCODE_L, "KeyL", "l", "L"},
    {SDL_SCANCODE_SEMICOLON, "Semicolon", ";", ":"},
    {SDL_SCANCODE_APOSTROPHE, "Quote", "'", "\""},
    {SDL_SCANCODE_GRAVE, "Backquote", "`", "~"},
    {SDL_SCANCODE_BACKSLASH, "Backslash", "\\", "|"},
    {SDL_SCANCODE_Z, "KeyZ", "z", "Z"},
    {SDL_SCANCODE_X, "KeyX", "x", "X"},
    {SDL_SCANCODE_C, "KeyC", "c", "C"},
    {SDL_SCANCODE_V, "KeyV", "v", "V"},
    {SDL_SCANCODE_B, "KeyB", "b", "B"},
    {SDL_SCANCODE_N, "KeyN", "n", "N"},
    {SDL_SCANCODE_M, "KeyM", "m", "M"},
    {SDL_SCANCODE_COMMA, "Comma", ",", "<"},
    {SDL_SCANCODE_PERIOD, "Period", ".", ">"},
    {SDL_SCANCODE_SLASH, "Slash", "/", "?"},
    {SDL_SCANCODE_SPACE, "Space", " ", " "},
    {SDL_SCANCODE_F1, "F1", "F1", "F1"},
    {SDL_SCANCODE_F2, "F2", "F2", "F2"},
    {SDL_SCANCODE_F3, "F3", "F3", "F3"},
    {SDL_SCANCODE_F4, "F4", "F4", "F4"},
    {SDL_SCANCODE_F5, "F5", "F5", "F5"},
    {SDL_SCANCODE_F6, "F6", "F6", "F6"},
    {SDL_SCANCODE_F7, "F7", "F7", "F7"},
    {SDL_SCANCODE_F8, "F8", "F8", "F8"},
    {SDL_SCANCODE_F9, "F9", "F9", "F9"},
    {SDL_SCANCODE_F10, "F10", "F10", "F10"},
    {SDL_SCANCODE_F11, "F11", "F11", "F11"},
    {SDL_SCANCODE_F12, "F12", "F12", "F12"},
    {SDL_SCANCODE_HOME, "Home", "Home", "Home"},
    {SDL_SCANCODE_UP, "ArrowUp", "ArrowUp", "ArrowUp"},
    {SDL_SCANCODE_PAGEUP, "PageUp", "PageUp", "PageUp"},
    {SDL_SCANCODE_LEFT, "ArrowLeft", "ArrowLeft", "ArrowLeft"},
    {SDL_SCANCODE_RIGHT, "ArrowRight", "ArrowRight", "ArrowRight"},
    {SDL_SCANCODE_END, "End", "End", "End"},
    {SDL_SCANCODE_DOWN, "ArrowDown", "ArrowDown", "ArrowDown"},
    {SDL_SCANCODE_PAGEDOWN, "PageDown", "PageDown", "PageDown"},
    {SDL_SCANCODE_INSERT, "Insert", "Insert", "Insert"},
    {SDL_SCANCODE_DELETE, "Delete", "Delete", "Delete"},
    {SDL_SCANCODE_KP_ENTER, "NumpadEnter", "Enter", "Enter"},
    {SDL_SCANCODE_KP_MULTIPLY, "NumpadMultiply", "*", "*"},
    {SDL_SCANCODE_KP_MINUS, "NumpadSubtract", "-", "-"},
    {SDL_SCANCODE_KP_PLUS, "NumpadAdd", "+", "+"},
    {SDL_SCANCODE_KP_DIVIDE, "NumpadDivide", "/", "/"},
    {SDL_SCANCODE_KP_7, "Numpad7", "7", "Home"},
    {SDL_SCANCODE_KP_8, "Numpad8", "8", "ArrowUp"},
    {SDL_SCANCODE_KP_9, "Numpad9", "9", "PageUp"},
    {SDL_SCANCODE_KP_4, "Numpad4", "4", "ArrowLeft"},
    {SDL_SCANCODE_KP_5, "Numpad5", "5", "Clear"},
    {SDL_SCANCODE_KP_6, "Numpad6", "6", "ArrowRight"},
    {SDL_SCANCODE_KP_1, "Numpad1", "1", "End"},
    {SDL_SCANCODE_KP_2, "Numpad2", "2", "ArrowDown"},
    {SDL_SCANCODE_KP_3, "Numpad3", "3", "PageDown"},
    {SDL_SCANCODE_KP_0, "Numpad0", "0", "Insert"},
    {SDL_SCANCODE_KP_PERIOD, "NumpadDecimal", ".", "Delete"},
};

TEST(BrowserKey, GivesTheWindowsKeysForEveryPlaceAndModifier) {
    struct Modifiers {
        const char* name;
        Uint16 window;
        int web;
        bool shifted;
    };
    const Modifiers modifiers[] = {
        {"none", KMOD_NONE, 0, false},
        {"Shift", KMOD_LSHIFT, ShiftHeld, true},
        {"Ctrl", KMOD_LCTRL, ControlHeld, false},
        {"Alt", KMOD_LALT, AltHeld, false},
    };
    for (const SameKey& same : SameKeys) {
        for (const Modifiers& held : modifiers) {
            SDL_Keysym host{};
            host.scancode = same.host;
            // The keypad as with Num Lock on: the layout types its digits.
            host.mod = static_cast<Uint16>(held.window | (held.shifted ? 0 : KMOD_NUM));
            const auto window = window::BiosKey(host);
            const auto web =
                BiosKeyOf(same.code, held.shifted ? same.shiftedKey : same.key, held.web);
            ASSERT_TRUE(window && web) << same.code << " " << held.name;
            EXPECT_EQ(web->scanCode, window->scanCode) << same.code << " " << held.name;
            EXPECT_EQ(web->character, window->character) << same.code << " " << held.name;
        }
    }
}
#endif

struct LayoutCase {
    const char* name;
    const char* code;
    const char* key;
    int modifiers;
    std::uint8_t scanCode;
    std::uint8_t character;
};

class LayoutKeys : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutKeys, PlaceGivesTheScanCodeAndTheLayoutTheCharacter) {
    const LayoutCase& c = GetParam();
    const auto key = BiosKeyOf(c.code, c.key, c.modifiers);
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->scanCode, c.scanCode);
    EXPECT_EQ(key->character, c.character);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutKeys,
    ::testing::Values(
        // A German keyboard: Z and Y swapped, its umlauts in CP437.
        LayoutCase{"GermanZ", "KeyY", "z", 0, key::Y, 'z'},
        LayoutCase{"GermanShiftY", "KeyZ", "Y", ShiftHeld, key::Z, 'Y'},
        LayoutCase{"GermanUmlaut", "Semicolon", "\xC3\xB6", 0, key::Semicolon, 0x94},
        LayoutCase{"GermanCtrlZ", "KeyY", "z", ControlHeld, key::Y, 0x1A},
        // A French keyboard's A where the US Q is; its digits row shifted.
        LayoutCase{"FrenchA", "KeyQ", "a", 0, key::Q, 'a'},
        LayoutCase{"FrenchAmpersand", "Digit1", "&", 0, key::Digit1, '&'},
        // A character CP437 lacks keeps the US one.
        LayoutCase{"Euro", "KeyE", "\xE2\x82\xAC", 0, key::E, 'e'},
        // Caps Lock as the layout reports it.
        LayoutCase{"CapsLock", "KeyS", "S", 0, key::S, 'S'},
        // The keypad with Num Lock off: the cursor keys' codes, no digit.
        LayoutCase{"KeypadUp", "Numpad8", "ArrowUp", 0, key::Up, 0},
        LayoutCase{"KeypadEnd", "Numpad1", "End", 0, key::End, 0},
        LayoutCase{"KeypadShiftDigit", "Numpad7", "Home", ShiftHeld, key::Home, 0}),
    [](const ::testing::TestParamInfo<LayoutCase>& param) {
        return std::string(param.param.name);
    });

TEST(BrowserKey, KeysTheBiosLacksGiveNothing) {
    for (const char* code :
         {"MetaLeft", "ShiftLeft", "ControlRight", "CapsLock", "Unidentified", ""}) {
        EXPECT_FALSE(BiosKeyOf(code, "x", 0).has_value()) << code;
    }
}

TEST(BrowserKey, FaceKeysAreAltEnterCtrlF5AndAltF4) {
    using frontend::FaceKey;
    EXPECT_EQ(FaceKeyOf("Enter", AltHeld), FaceKey::ToggleFullScreen);
    EXPECT_EQ(FaceKeyOf("NumpadEnter", AltHeld | ShiftHeld), FaceKey::ToggleFullScreen);
    EXPECT_EQ(FaceKeyOf("F5", ControlHeld), FaceKey::Screenshot);
    EXPECT_EQ(FaceKeyOf("F4", AltHeld), FaceKey::Quit);
    EXPECT_EQ(FaceKeyOf("Enter", 0), FaceKey::None);
    EXPECT_EQ(FaceKeyOf("F5", 0), FaceKey::None);
    EXPECT_EQ(FaceKeyOf("F5", AltHeld), FaceKey::None);
}

// The page learns the keys from the one table and the one translation:
// every place the program gets a key for, and each face key by its one
// modifier and its place.
TEST(PageKeys, NameTheReadersPlacesAndTheFaceKeys) {
    const std::string json = PageKeysJson();
    EXPECT_EQ(json.substr(0, 25), R"({"readerKeys":["Escape",")");
    for (const char* code : {R"("KeyS")", R"("Numpad8")", R"("NumpadDecimal")", R"("F12")"}) {
        EXPECT_NE(json.find(code), std::string::npos) << code;
    }
    for (const char* code : {R"("ShiftLeft")", R"("MetaLeft")", R"("CapsLock")"}) {
        EXPECT_EQ(json.find(code), std::string::npos) << code;
    }
    const std::string faces = json.substr(json.find(R"("faceKeys")"));
    EXPECT_EQ(faces, R"("faceKeys":{"Alt+Enter":"fullScreen","Alt+F4":"quit",)"
                     R"("Ctrl+F5":"screenshot","Alt+NumpadEnter":"fullScreen"}})");
}

}  // namespace
}  // namespace zx::web
