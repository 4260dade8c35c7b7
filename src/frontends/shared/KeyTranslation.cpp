#include "frontends/shared/KeyTranslation.h"

#include "frontends/shared/PcKeys.h"
#include "machine/Cp437.h"

namespace zx::frontend {

namespace {

constexpr std::uint16_t EnterUsage = 0x28;
constexpr std::uint16_t KeypadEnterUsage = 0x58;
constexpr std::uint16_t F4Usage = 0x3D;
constexpr std::uint16_t F5Usage = 0x3E;

bool IsLetter(std::uint8_t character) {
    const int lower = character | 0x20;
    return lower >= 'a' && lower <= 'z';
}

}  // namespace

FaceKey FaceKeyOf(const HostKey& key) {
    const bool alt = (key.modifiers & AltHeld) != 0;
    const bool control = (key.modifiers & ControlHeld) != 0;
    if (alt && (key.usage == EnterUsage || key.usage == KeypadEnterUsage)) {
        return FaceKey::ToggleFullScreen;
    }
    if (alt && key.usage == F4Usage) {
        return FaceKey::Quit;
    }
    if (control && key.usage == F5Usage) {
        return FaceKey::Screenshot;
    }
    return FaceKey::None;
}

std::optional<KeyPress> TranslateKey(const HostKey& key) {
    const bool shift = (key.modifiers & ShiftHeld) != 0;
    const bool control = (key.modifiers & ControlHeld) != 0;
    const bool alt = (key.modifiers & AltHeld) != 0;
    if (const KeypadKey* pad = KeypadKeyAt(key.usage)) {
        const bool digits = key.character != 0 ? key.character == static_cast<char32_t>(pad->digit)
                                               : (key.modifiers & NumLockOn) != 0 && !shift;
        return KeyPress{pad->scanCode, static_cast<std::uint8_t>(digits ? pad->digit : 0)};
    }
    const PcKey* mapping = PcKeyAt(key.usage);
    if (mapping == nullptr) {
        return std::nullopt;
    }
    const bool letterPlace = IsLetter(static_cast<std::uint8_t>(mapping->normal));
    const bool caps = (key.modifiers & CapsLockOn) != 0 && letterPlace;
    auto character = static_cast<std::uint8_t>(shift != caps ? mapping->shifted : mapping->normal);
    const std::uint8_t typed =
        mapping->normal >= 0x20 && key.character >= 0x20 ? machine::Cp437Byte(key.character) : 0;
    if (typed != 0) {
        character = typed;
    }
    if (key.character == NoCharacter) {
        return KeyPress{mapping->scanCode, 0};
    }
    if (alt) {
        character = 0;
    } else if (control) {
        const std::uint8_t letter = typed != 0 ? typed : static_cast<std::uint8_t>(mapping->normal);
        if (IsLetter(letter)) {
            character = ControlCharacter(static_cast<char>(letter));
        }
    }
    return KeyPress{mapping->scanCode, character};
}

}  // namespace zx::frontend
