#include "frontends/shared/PcKeys.h"

#include <type_traits>

#include "platform/ScanCodes.h"

namespace zx::frontend {

namespace {

// The US layout, as the PC's keyboard BIOS reads it.
constexpr PcKey Keys[] = {
    {0x29, "Escape", key::Esc, 0x1B, 0x1B},
    {0x1E, "Digit1", key::Digit1, '1', '!'},
    {0x1F, "Digit2", key::Digit2, '2', '@'},
    {0x20, "Digit3", key::Digit3, '3', '#'},
    {0x21, "Digit4", key::Digit4, '4', '$'},
    {0x22, "Digit5", key::Digit5, '5', '%'},
    {0x23, "Digit6", key::Digit6, '6', '^'},
    {0x24, "Digit7", key::Digit7, '7', '&'},
    {0x25, "Digit8", key::Digit8, '8', '*'},
    {0x26, "Digit9", key::Digit9, '9', '('},
    {0x27, "Digit0", key::Digit0, '0', ')'},
    {0x2D, "Minus", key::Minus, '-', '_'},
    {0x2E, "Equal", key::Equals, '=', '+'},
    {0x2A, "Backspace", key::Backspace, 0x08, 0x08},
    {0x2B, "Tab", key::Tab, 0x09, 0x00},
    {0x14, "KeyQ", key::Q, 'q', 'Q'},
    {0x1A, "KeyW", key::W, 'w', 'W'},
    {0x08, "KeyE", key::E, 'e', 'E'},
    {0x15, "KeyR", key::R, 'r', 'R'},
    {0x17, "KeyT", key::T, 't', 'T'},
    {0x1C, "KeyY", key::Y, 'y', 'Y'},
    {0x18, "KeyU", key::U, 'u', 'U'},
    {0x0C, "KeyI", key::I, 'i', 'I'},
    {0x12, "KeyO", key::O, 'o', 'O'},
    {0x13, "KeyP", key::P, 'p', 'P'},
    {0x2F, "BracketLeft", key::LeftBracket, '[', '{'},
    {0x30, "BracketRight", key::RightBracket, ']', '}'},
    {0x28, "Enter", key::Enter, 0x0D, 0x0D},
    {0x04, "KeyA", key::A, 'a', 'A'},
    {0x16, "KeyS", key::S, 's', 'S'},
    {0x07, "KeyD", key::D, 'd', 'D'},
    {0x09, "KeyF", key::F, 'f', 'F'},
    {0x0A, "KeyG", key::G, 'g', 'G'},
    {0x0B, "KeyH", key::H, 'h', 'H'},
    {0x0D, "KeyJ", key::J, 'j', 'J'},
    {0x0E, "KeyK", key::K, 'k', 'K'},
    {0x0F, "KeyL", key::L, 'l', 'L'},
    {0x33, "Semicolon", key::Semicolon, ';', ':'},
    {0x34, "Quote", key::Apostrophe, '\'', '"'},
    {0x35, "Backquote", key::Grave, '`', '~'},
    {0x31, "Backslash", key::Backslash, '\\', '|'},
    {0x1D, "KeyZ", key::Z, 'z', 'Z'},
    {0x1B, "KeyX", key::X, 'x', 'X'},
    {0x06, "KeyC", key::C, 'c', 'C'},
    {0x19, "KeyV", key::V, 'v', 'V'},
    {0x05, "KeyB", key::B, 'b', 'B'},
    {0x11, "KeyN", key::N, 'n', 'N'},
    {0x10, "KeyM", key::M, 'm', 'M'},
    {0x36, "Comma", key::Comma, ',', '<'},
    {0x37, "Period", key::Period, '.', '>'},
    {0x38, "Slash", key::Slash, '/', '?'},
    {0x2C, "Space", key::Space, ' ', ' '},
    {0x3A, "F1", key::F1, 0, 0},
    {0x3B, "F2", key::F2, 0, 0},
    {0x3C, "F3", key::F3, 0, 0},
    {0x3D, "F4", key::F4, 0, 0},
    {0x3E, "F5", key::F5, 0, 0},
    {0x3F, "F6", key::F6, 0, 0},
    {0x40, "F7", key::F7, 0, 0},
    {0x41, "F8", key::F8, 0, 0},
    {0x42, "F9", key::F9, 0, 0},
    {0x43, "F10", key::F10, 0, 0},
    {0x44, "F11", key::F11, 0, 0},
    {0x45, "F12", key::F12, 0, 0},
    {0x4A, "Home", key::Home, 0, 0},
    {0x52, "ArrowUp", key::Up, 0, 0},
    {0x4B, "PageUp", key::PgUp, 0, 0},
    {0x50, "ArrowLeft", key::Left, 0, 0},
    {0x4F, "ArrowRight", key::Right, 0, 0},
    {0x4D, "End", key::End, 0, 0},
    {0x51, "ArrowDown", key::Down, 0, 0},
    {0x4E, "PageDown", key::PgDn, 0, 0},
    {0x49, "Insert", key::Insert, 0, 0},
    {0x4C, "Delete", key::Delete, 0, 0},
    {0x58, "NumpadEnter", key::Enter, 0x0D, 0x0D},
    {0x55, "NumpadMultiply", key::KeypadMultiply, '*', '*'},
    {0x56, "NumpadSubtract", key::KeypadMinus, '-', '-'},
    {0x57, "NumpadAdd", key::KeypadPlus, '+', '+'},
    {0x54, "NumpadDivide", key::Slash, '/', '/'},
};

constexpr KeypadKey Keypad[] = {
    {0x5F, "Numpad7", key::Home, '7'},         {0x60, "Numpad8", key::Up, '8'},
    {0x61, "Numpad9", key::PgUp, '9'},         {0x5C, "Numpad4", key::Left, '4'},
    {0x5D, "Numpad5", key::Keypad5, '5'},      {0x5E, "Numpad6", key::Right, '6'},
    {0x59, "Numpad1", key::End, '1'},          {0x5A, "Numpad2", key::Down, '2'},
    {0x5B, "Numpad3", key::PgDn, '3'},         {0x62, "Numpad0", key::Insert, '0'},
    {0x63, "NumpadDecimal", key::Delete, '.'},
};

template <typename Row, std::size_t N, typename Place>
const Row* Find(const Row (&rows)[N], Place place) {
    for (const Row& row : rows) {
        if constexpr (std::is_same_v<Place, std::string_view>) {
            if (row.code == place) {
                return &row;
            }
        } else if (row.usage == place) {
            return &row;
        }
    }
    return nullptr;
}

}  // namespace

std::span<const PcKey> PcKeyTable() {
    return Keys;
}

std::span<const KeypadKey> KeypadKeyTable() {
    return Keypad;
}

const PcKey* PcKeyAt(std::uint16_t usage) {
    return Find(Keys, usage);
}

const PcKey* PcKeyAt(std::string_view code) {
    return Find(Keys, code);
}

const KeypadKey* KeypadKeyAt(std::uint16_t usage) {
    return Find(Keypad, usage);
}

const KeypadKey* KeypadKeyAt(std::string_view code) {
    return Find(Keypad, code);
}

}  // namespace zx::frontend
