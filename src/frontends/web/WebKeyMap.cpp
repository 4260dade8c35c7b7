#include "frontends/web/WebKeyMap.h"

#include <cstdint>

#include "frontends/shared/PcKeys.h"
#include "machine/Cp437.h"

namespace zx::web {

namespace {

// The one character a layout's key name stands for; 0 for a named key
// ("Enter", "ArrowUp") or a character CP437 lacks.
std::uint8_t LayoutCharacter(std::string_view key) {
    const char32_t first = machine::FirstCodePoint(key);
    const std::size_t length = first < 0x80 ? 1 : first < 0x800 ? 2 : first < 0x10000 ? 3 : 4;
    if (first == 0 || key.size() != length) {
        return 0;
    }
    return machine::Cp437Byte(first);
}

}  // namespace

std::optional<KeyPress> BiosKeyOfCode(std::string_view code, std::string_view key, int modifiers) {
    const bool shift = (modifiers & ShiftHeld) != 0;
    const bool control = (modifiers & ControlHeld) != 0;
    const bool alt = (modifiers & AltHeld) != 0;
    if (const frontend::KeypadKey* pad = frontend::KeypadKeyAt(code)) {
        // The layout types the digit while Num Lock is on (and Shift is not held).
        const bool digits = key.size() == 1 && key[0] == pad->digit;
        return KeyPress{pad->scanCode, static_cast<std::uint8_t>(digits ? pad->digit : 0)};
    }
    if (const frontend::PcKey* mapping = frontend::PcKeyAt(code)) {
        std::uint8_t character =
            static_cast<std::uint8_t>(shift ? mapping->shifted : mapping->normal);
        const std::uint8_t typed = mapping->normal >= 0x20 ? LayoutCharacter(key) : 0;
        if (typed != 0) {
            character = typed;
        }
        if (alt) {
            character = 0;
        } else if (control) {
            const bool letter = (typed | 0x20) >= 'a' && (typed | 0x20) <= 'z';
            if (letter) {
                character = frontend::ControlCharacter(static_cast<char>(typed));
            }
        }
        return KeyPress{mapping->scanCode, character};
    }
    return std::nullopt;
}

PageKey PageKeyOf(std::string_view code, int modifiers) {
    const bool alt = (modifiers & AltHeld) != 0;
    const bool control = (modifiers & ControlHeld) != 0;
    if (alt && (code == "Enter" || code == "NumpadEnter")) {
        return PageKey::ToggleFullScreen;
    }
    if (control && code == "F5") {
        return PageKey::Screenshot;
    }
    return PageKey::None;
}

}  // namespace zx::web
