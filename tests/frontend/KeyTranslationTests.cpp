#include "frontends/shared/KeyTranslation.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/ScanCodes.h"

namespace {

using namespace zx::frontend;
namespace key = zx::key;

struct KeyCase {
    const char* what;
    HostKey host;
    std::optional<std::uint8_t> scanCode;  // none: no BIOS key
    std::uint8_t character;
};

TEST(KeyTranslation, GivesThePlacesScanCodeAndTheLayoutsCharacter) {
    constexpr std::uint16_t APlace = 0x04;
    constexpr std::uint16_t YPlace = 0x1C;
    constexpr std::uint16_t Digit2Place = 0x1F;
    constexpr std::uint16_t Keypad8Place = 0x60;
    const KeyCase cases[] = {
        {"a letter", {APlace, U'a', 0}, key::A, 'a'},
        {"a letter, no character given", {APlace, 0, 0}, key::A, 'a'},
        {"Shift, no character given", {APlace, 0, ShiftHeld}, key::A, 'A'},
        {"Caps Lock, no character given", {APlace, 0, CapsLockOn}, key::A, 'A'},
        {"Caps Lock and Shift", {APlace, 0, CapsLockOn | ShiftHeld}, key::A, 'a'},
        {"Caps Lock leaves digits", {Digit2Place, 0, CapsLockOn}, key::Digit2, '2'},
        {"a German layout's Z at the US Y", {YPlace, U'z', 0}, key::Y, 'z'},
        {"a character CP437 has", {Digit2Place, U'\u00E9', 0}, key::Digit2, 0x82},
        {"a character CP437 lacks: the US one", {Digit2Place, U'\u20AC', 0}, key::Digit2, '2'},
        {"Ctrl with a letter", {APlace, U'a', ControlHeld}, key::A, 0x01},
        {"Ctrl with the layout's letter", {YPlace, U'z', ControlHeld}, key::Y, 0x1A},
        {"Alt gives no character", {APlace, U'a', AltHeld}, key::A, 0},
        {"Enter", {0x28, 0, 0}, key::Enter, 0x0D},
        {"Escape", {0x29, 0, 0}, key::Esc, 0x1B},
        {"an arrow", {0x52, 0, 0}, key::Up, 0},
        {"keypad 8 with Num Lock", {Keypad8Place, 0, NumLockOn}, key::Up, '8'},
        {"keypad 8 with Num Lock and Shift", {Keypad8Place, 0, NumLockOn | ShiftHeld}, key::Up, 0},
        {"keypad 8 without Num Lock", {Keypad8Place, 0, 0}, key::Up, 0},
        {"keypad 8 typing its digit", {Keypad8Place, U'8', 0}, key::Up, '8'},
        {"a letter's place with no letter", {APlace, NoCharacter, ShiftHeld}, key::A, 0},
        {"and with Ctrl", {APlace, NoCharacter, ControlHeld}, key::A, 0},
        {"a modifier key alone", {0xE0, 0, ControlHeld}, std::nullopt, 0},
        {"Alt+Enter, when a face passes it on", {0x28, 0, AltHeld}, key::Enter, 0},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto bios = TranslateKey(c.host);
        ASSERT_EQ(bios.has_value(), c.scanCode.has_value());
        if (bios) {
            EXPECT_EQ(bios->scanCode, *c.scanCode);
            EXPECT_EQ(bios->character, c.character);
        }
    }
}

TEST(KeyTranslation, FaceKeysAreFullScreenScreenshotAndQuit) {
    EXPECT_EQ(FaceKeyOf({0x28, 0, AltHeld}), FaceKey::ToggleFullScreen);
    EXPECT_EQ(FaceKeyOf({0x58, 0, AltHeld}), FaceKey::ToggleFullScreen);
    EXPECT_EQ(FaceKeyOf({0x3E, 0, ControlHeld}), FaceKey::Screenshot);
    EXPECT_EQ(FaceKeyOf({0x3D, 0, AltHeld}), FaceKey::Quit);
    EXPECT_EQ(FaceKeyOf({0x28, 0, 0}), FaceKey::None);
    EXPECT_EQ(FaceKeyOf({0x3E, 0, 0}), FaceKey::None);
    EXPECT_EQ(FaceKeyOf({0x3D, 0, ControlHeld}), FaceKey::None);
}

}  // namespace
