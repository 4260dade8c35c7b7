#include "frontends/web/WebKeyMap.h"

#include <cstdint>

#include "frontends/shared/InputFeed.h"
#include "platform/ScanCodes.h"

namespace zx::web {

namespace {

struct Mapping {
    std::string_view code;
    std::uint8_t scanCode;
    char normal;
    char shifted;
};

// The US layout, as the PC's keyboard BIOS reads it.
constexpr Mapping Keys[] = {
    {"Escape", key::Esc, 0x1B, 0x1B},
    {"Digit1", key::Digit1, '1', '!'},
    {"Digit2", key::Digit2, '2', '@'},
    {"Digit3", key::Digit3, '3', '#'},
    {"Digit4", key::Digit4, '4', '$'},
    {"Digit5", key::Digit5, '5', '%'},
    {"Digit6", key::Digit6, '6', '^'},
    {"Digit7", key::Digit7, '7', '&'},
    {"Digit8", key::Digit8, '8', '*'},
    {"Digit9", key::Digit9, '9', '('},
    {"Digit0", key::Digit0, '0', ')'},
    {"Minus", key::Minus, '-', '_'},
    {"Equal", key::Equals, '=', '+'},
    {"Backspace", key::Backspace, 0x08, 0x08},
    {"Tab", key::Tab, 0x09, 0x00},
    {"KeyQ", key::Q, 'q', 'Q'},
    {"KeyW", key::W, 'w', 'W'},
    {"KeyE", key::E, 'e', 'E'},
    {"KeyR", key::R, 'r', 'R'},
    {"KeyT", key::T, 't', 'T'},
    {"KeyY", key::Y, 'y', 'Y'},
    {"KeyU", key::U, 'u', 'U'},
    {"KeyI", key::I, 'i', 'I'},
    {"KeyO", key::O, 'o', 'O'},
    {"KeyP", key::P, 'p', 'P'},
    {"BracketLeft", key::LeftBracket, '[', '{'},
    {"BracketRight", key::RightBracket, ']', '}'},
    {"Enter", key::Enter, 0x0D, 0x0D},
    {"KeyA", key::A, 'a', 'A'},
    {"KeyS", key::S, 's', 'S'},
    {"KeyD", key::D, 'd', 'D'},
    {"KeyF", key::F, 'f', 'F'},
    {"KeyG", key::G, 'g', 'G'},
    {"KeyH", key::H, 'h', 'H'},
    {"KeyJ", key::J, 'j', 'J'},
    {"KeyK", key::K, 'k', 'K'},
    {"KeyL", key::L, 'l', 'L'},
    {"Semicolon", key::Semicolon, ';', ':'},
    {"Quote", key::Apostrophe, '\'', '"'},
    {"Backquote", key::Grave, '`', '~'},
    {"Backslash", key::Backslash, '\\', '|'},
    {"KeyZ", key::Z, 'z', 'Z'},
    {"KeyX", key::X, 'x', 'X'},
    {"KeyC", key::C, 'c', 'C'},
    {"KeyV", key::V, 'v', 'V'},
    {"KeyB", key::B, 'b', 'B'},
    {"KeyN", key::N, 'n', 'N'},
    {"KeyM", key::M, 'm', 'M'},
    {"Comma", key::Comma, ',', '<'},
    {"Period", key::Period, '.', '>'},
    {"Slash", key::Slash, '/', '?'},
    {"Space", key::Space, ' ', ' '},
    {"F1", key::F1, 0, 0},
    {"F2", key::F2, 0, 0},
    {"F3", key::F3, 0, 0},
    {"F4", key::F4, 0, 0},
    {"F5", key::F5, 0, 0},
    {"F6", key::F6, 0, 0},
    {"F7", key::F7, 0, 0},
    {"F8", key::F8, 0, 0},
    {"F9", key::F9, 0, 0},
    {"F10", key::F10, 0, 0},
    {"F11", key::F11, 0, 0},
    {"F12", key::F12, 0, 0},
    {"Home", key::Home, 0, 0},
    {"ArrowUp", key::Up, 0, 0},
    {"PageUp", key::PgUp, 0, 0},
    {"ArrowLeft", key::Left, 0, 0},
    {"ArrowRight", key::Right, 0, 0},
    {"End", key::End, 0, 0},
    {"ArrowDown", key::Down, 0, 0},
    {"PageDown", key::PgDn, 0, 0},
    {"Insert", key::Insert, 0, 0},
    {"Delete", key::Delete, 0, 0},
    {"NumpadEnter", key::Enter, 0x0D, 0x0D},
    {"NumpadMultiply", key::KeypadMultiply, '*', '*'},
    {"NumpadSubtract", key::KeypadMinus, '-', '-'},
    {"NumpadAdd", key::KeypadPlus, '+', '+'},
    {"NumpadDivide", key::Slash, '/', '/'},
};

struct KeypadKey {
    std::string_view code;
    std::uint8_t scanCode;
    char digit;
};

constexpr KeypadKey Keypad[] = {
    {"Numpad7", key::Home, '7'},         {"Numpad8", key::Up, '8'},
    {"Numpad9", key::PgUp, '9'},         {"Numpad4", key::Left, '4'},
    {"Numpad5", key::Keypad5, '5'},      {"Numpad6", key::Right, '6'},
    {"Numpad1", key::End, '1'},          {"Numpad2", key::Down, '2'},
    {"Numpad3", key::PgDn, '3'},         {"Numpad0", key::Insert, '0'},
    {"NumpadDecimal", key::Delete, '.'},
};

// The one character a layout's key name stands for; 0 for a named key
// ("Enter", "ArrowUp") or a character CP437 lacks.
std::uint8_t LayoutCharacter(std::string_view key) {
    const char32_t first = frontend::FirstCodePoint(key);
    const std::size_t length = first < 0x80 ? 1 : first < 0x800 ? 2 : first < 0x10000 ? 3 : 4;
    if (first == 0 || key.size() != length) {
        return 0;
    }
    return frontend::Cp437Byte(first);
}

}  // namespace

std::optional<KeyPress> BiosKeyOfCode(std::string_view code, std::string_view key, int modifiers) {
    const bool shift = (modifiers & ShiftHeld) != 0;
    const bool control = (modifiers & ControlHeld) != 0;
    const bool alt = (modifiers & AltHeld) != 0;
    for (const KeypadKey& pad : Keypad) {
        if (pad.code == code) {
            // The layout types the digit while Num Lock is on (and Shift is not held).
            const bool digits = key.size() == 1 && key[0] == pad.digit;
            return KeyPress{pad.scanCode, static_cast<std::uint8_t>(digits ? pad.digit : 0)};
        }
    }
    for (const Mapping& mapping : Keys) {
        if (mapping.code != code) {
            continue;
        }
        std::uint8_t character =
            static_cast<std::uint8_t>(shift ? mapping.shifted : mapping.normal);
        const std::uint8_t typed = mapping.normal >= 0x20 ? LayoutCharacter(key) : 0;
        if (typed != 0) {
            character = typed;
        }
        if (alt) {
            character = 0;
        } else if (control) {
            const bool letter = (typed | 0x20) >= 'a' && (typed | 0x20) <= 'z';
            if (letter) {
                character = static_cast<std::uint8_t>((typed | 0x20) - 'a' + 1);
            }
        }
        return KeyPress{mapping.scanCode, character};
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
