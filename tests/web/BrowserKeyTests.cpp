#include "frontends/web/BrowserKey.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/ScanCodes.h"

namespace zx::web {
namespace {

using frontend::AltHeld;
using frontend::ControlHeld;
using frontend::FaceKey;
using frontend::FaceKeyOf;
using frontend::NumLockOn;
using frontend::ShiftHeld;
using frontend::TranslateKey;

std::optional<KeyPress> BiosKeyOf(const char* code, const char* key, int modifiers) {
    return TranslateKey(BrowserKey(code, key, modifiers));
}

// Every key place the BIOS has a code for, by its USB HID usage and its
// KeyboardEvent.code, with what a US layout's KeyboardEvent.key says for it
// without and with Shift (the keypad with Num Lock on, where Shift gives the
// cursor keys).
struct SameKey {
    std::uint16_t usage;
    const char* code;
    const char* key;
    const char* shiftedKey;
};

constexpr SameKey SameKeys[] = {
    {0x29, "Escape", "Escape", "Escape"},
    {0x1E, "Digit1", "1", "!"},
    {0x1F, "Digit2", "2", "@"},
    {0x20, "Digit3", "3", "#"},
    {0x21, "Digit4", "4", "$"},
    {0x22, "Digit5", "5", "%"},
    {0x23, "Digit6", "6", "^"},
    {0x24, "Digit7", "7", "&"},
    {0x25, "Digit8", "8", "*"},
    {0x26, "Digit9", "9", "("},
    {0x27, "Digit0", "0", ")"},
    {0x2D, "Minus", "-", "_"},
    {0x2E, "Equal", "=", "+"},
    {0x2A, "Backspace", "Backspace", "Backspace"},
    {0x2B, "Tab", "Tab", "Tab"},
    {0x14, "KeyQ", "q", "Q"},
    {0x1A, "KeyW", "w", "W"},
    {0x08, "KeyE", "e", "E"},
    {0x15, "KeyR", "r", "R"},
    {0x17, "KeyT", "t", "T"},
    {0x1C, "KeyY", "y", "Y"},
    {0x18, "KeyU", "u", "U"},
    {0x0C, "KeyI", "i", "I"},
    {0x12, "KeyO", "o", "O"},
    {0x13, "KeyP", "p", "P"},
    {0x2F, "BracketLeft", "[", "{"},
    {0x30, "BracketRight", "]", "}"},
    {0x28, "Enter", "Enter", "Enter"},
    {0x04, "KeyA", "a", "A"},
    {0x16, "KeyS", "s", "S"},
    {0x07, "KeyD", "d", "D"},
    {0x09, "KeyF", "f", "F"},
    {0x0A, "KeyG", "g", "G"},
    {0x0B, "KeyH", "h", "H"},
    {0x0D, "KeyJ", "j", "J"},
    {0x0E, "KeyK", "k", "K"},
    {0x0F, "KeyL", "l", "L"},
    {0x33, "Semicolon", ";", ":"},
    {0x34, "Quote", "'", "\""},
    {0x35, "Backquote", "`", "~"},
    {0x31, "Backslash", "\\", "|"},
    {0x1D, "KeyZ", "z", "Z"},
    {0x1B, "KeyX", "x", "X"},
    {0x06, "KeyC", "c", "C"},
    {0x19, "KeyV", "v", "V"},
    {0x05, "KeyB", "b", "B"},
    {0x11, "KeyN", "n", "N"},
    {0x10, "KeyM", "m", "M"},
    {0x36, "Comma", ",", "<"},
    {0x37, "Period", ".", ">"},
    {0x38, "Slash", "/", "?"},
    {0x2C, "Space", " ", " "},
    {0x3A, "F1", "F1", "F1"},
    {0x3B, "F2", "F2", "F2"},
    {0x3C, "F3", "F3", "F3"},
    {0x3D, "F4", "F4", "F4"},
    {0x3E, "F5", "F5", "F5"},
    {0x3F, "F6", "F6", "F6"},
    {0x40, "F7", "F7", "F7"},
    {0x41, "F8", "F8", "F8"},
    {0x42, "F9", "F9", "F9"},
    {0x43, "F10", "F10", "F10"},
    {0x44, "F11", "F11", "F11"},
    {0x45, "F12", "F12", "F12"},
    {0x4A, "Home", "Home", "Home"},
    {0x52, "ArrowUp", "ArrowUp", "ArrowUp"},
    {0x4B, "PageUp", "PageUp", "PageUp"},
    {0x50, "ArrowLeft", "ArrowLeft", "ArrowLeft"},
    {0x4F, "ArrowRight", "ArrowRight", "ArrowRight"},
    {0x4D, "End", "End", "End"},
    {0x51, "ArrowDown", "ArrowDown", "ArrowDown"},
    {0x4E, "PageDown", "PageDown", "PageDown"},
    {0x49, "Insert", "Insert", "Insert"},
    {0x4C, "Delete", "Delete", "Delete"},
    {0x58, "NumpadEnter", "Enter", "Enter"},
    {0x55, "NumpadMultiply", "*", "*"},
    {0x56, "NumpadSubtract", "-", "-"},
    {0x57, "NumpadAdd", "+", "+"},
    {0x54, "NumpadDivide", "/", "/"},
    {0x5F, "Numpad7", "7", "Home"},
    {0x60, "Numpad8", "8", "ArrowUp"},
    {0x61, "Numpad9", "9", "PageUp"},
    {0x5C, "Numpad4", "4", "ArrowLeft"},
    {0x5D, "Numpad5", "5", "Clear"},
    {0x5E, "Numpad6", "6", "ArrowRight"},
    {0x59, "Numpad1", "1", "End"},
    {0x5A, "Numpad2", "2", "ArrowDown"},
    {0x5B, "Numpad3", "3", "PageDown"},
    {0x62, "Numpad0", "0", "Insert"},
    {0x63, "NumpadDecimal", ".", "Delete"},
};

// The browser's key, with the layout's name for it, gives what a host that
// names only the place gives (the window, the libretro core): the same
// place, and the same BIOS key for every modifier.
TEST(BrowserKey, GivesThePlacesKeyForEveryPlaceAndModifier) {
    struct Modifiers {
        const char* name;
        int held;
        bool shifted;
    };
    const Modifiers modifiers[] = {
        {"none", 0, false},
        {"Shift", ShiftHeld, true},
        {"Ctrl", ControlHeld, false},
        {"Alt", AltHeld, false},
    };
    for (const SameKey& same : SameKeys) {
        for (const Modifiers& held : modifiers) {
            SCOPED_TRACE(std::string(same.code) + " " + held.name);
            const frontend::HostKey browser =
                BrowserKey(same.code, held.shifted ? same.shiftedKey : same.key, held.held);
            EXPECT_EQ(browser.usage, same.usage);
            // The keypad as with Num Lock on: the layout types its digits.
            const auto place =
                TranslateKey({same.usage, 0, held.held | (held.shifted ? 0 : NumLockOn)});
            const auto web = TranslateKey(browser);
            ASSERT_TRUE(place && web);
            EXPECT_EQ(web->scanCode, place->scanCode);
            EXPECT_EQ(web->character, place->character);
        }
    }
}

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
        LayoutCase{"KeypadShiftDigit", "Numpad7", "Home", ShiftHeld, key::Home, 0},
        // The key's name, not the lock state the browser reports, says
        // whether the keypad types its digit.
        LayoutCase{"KeypadNamedWithNumLock", "Numpad8", "ArrowUp", NumLockOn, key::Up, 0},
        LayoutCase{"KeypadDigitWithoutNumLock", "Numpad8", "8", 0, key::Up, '8'}),
    [](const ::testing::TestParamInfo<LayoutCase>& param) {
        return std::string(param.param.name);
    });

TEST(BrowserKey, KeysTheBiosLacksGiveNothing) {
    for (const char* code :
         {"MetaLeft", "ShiftLeft", "ControlRight", "CapsLock", "Unidentified", ""}) {
        EXPECT_EQ(BrowserKey(code, "x", 0).usage, 0) << code;
        EXPECT_FALSE(BiosKeyOf(code, "x", 0).has_value()) << code;
    }
}

// The face keys: Alt+Enter and Ctrl+F5 are the page's; Alt+F4 is the
// one set's Quit, which the page leaves to the browser.
TEST(BrowserKey, FaceKeysAreAltEnterCtrlF5AndAltF4) {
    EXPECT_EQ(FaceKeyOf(BrowserKey("Enter", "Enter", AltHeld)), FaceKey::ToggleFullScreen);
    EXPECT_EQ(FaceKeyOf(BrowserKey("NumpadEnter", "Enter", AltHeld | ShiftHeld)),
              FaceKey::ToggleFullScreen);
    EXPECT_EQ(FaceKeyOf(BrowserKey("F5", "F5", ControlHeld)), FaceKey::Screenshot);
    EXPECT_EQ(FaceKeyOf(BrowserKey("Enter", "Enter", 0)), FaceKey::None);
    EXPECT_EQ(FaceKeyOf(BrowserKey("F5", "F5", 0)), FaceKey::None);
    EXPECT_EQ(FaceKeyOf(BrowserKey("F4", "F4", AltHeld)), FaceKey::Quit);
}

}  // namespace
}  // namespace zx::web
