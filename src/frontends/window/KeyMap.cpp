#include "frontends/window/KeyMap.h"

#include <cstdint>

#include "platform/ScanCodes.h"

namespace zx::window {

namespace {

struct Mapping {
    SDL_Scancode host;
    std::uint8_t scanCode;
    char normal;
    char shifted;
};

// The US layout, as the PC's keyboard BIOS reads it.
constexpr Mapping Keys[] = {
    {SDL_SCANCODE_ESCAPE, key::Esc, 0x1B, 0x1B},
    {SDL_SCANCODE_1, key::Digit1, '1', '!'},
    {SDL_SCANCODE_2, key::Digit2, '2', '@'},
    {SDL_SCANCODE_3, key::Digit3, '3', '#'},
    {SDL_SCANCODE_4, key::Digit4, '4', '$'},
    {SDL_SCANCODE_5, key::Digit5, '5', '%'},
    {SDL_SCANCODE_6, key::Digit6, '6', '^'},
    {SDL_SCANCODE_7, key::Digit7, '7', '&'},
    {SDL_SCANCODE_8, key::Digit8, '8', '*'},
    {SDL_SCANCODE_9, key::Digit9, '9', '('},
    {SDL_SCANCODE_0, key::Digit0, '0', ')'},
    {SDL_SCANCODE_MINUS, key::Minus, '-', '_'},
    {SDL_SCANCODE_EQUALS, key::Equals, '=', '+'},
    {SDL_SCANCODE_BACKSPACE, key::Backspace, 0x08, 0x08},
    {SDL_SCANCODE_TAB, key::Tab, 0x09, 0x00},
    {SDL_SCANCODE_Q, key::Q, 'q', 'Q'},
    {SDL_SCANCODE_W, key::W, 'w', 'W'},
    {SDL_SCANCODE_E, key::E, 'e', 'E'},
    {SDL_SCANCODE_R, key::R, 'r', 'R'},
    {SDL_SCANCODE_T, key::T, 't', 'T'},
    {SDL_SCANCODE_Y, key::Y, 'y', 'Y'},
    {SDL_SCANCODE_U, key::U, 'u', 'U'},
    {SDL_SCANCODE_I, key::I, 'i', 'I'},
    {SDL_SCANCODE_O, key::O, 'o', 'O'},
    {SDL_SCANCODE_P, key::P, 'p', 'P'},
    {SDL_SCANCODE_LEFTBRACKET, key::LeftBracket, '[', '{'},
    {SDL_SCANCODE_RIGHTBRACKET, key::RightBracket, ']', '}'},
    {SDL_SCANCODE_RETURN, key::Enter, 0x0D, 0x0D},
    {SDL_SCANCODE_A, key::A, 'a', 'A'},
    {SDL_SCANCODE_S, key::S, 's', 'S'},
    {SDL_SCANCODE_D, key::D, 'd', 'D'},
    {SDL_SCANCODE_F, key::F, 'f', 'F'},
    {SDL_SCANCODE_G, key::G, 'g', 'G'},
    {SDL_SCANCODE_H, key::H, 'h', 'H'},
    {SDL_SCANCODE_J, key::J, 'j', 'J'},
    {SDL_SCANCODE_K, key::K, 'k', 'K'},
    {SDL_SCANCODE_L, key::L, 'l', 'L'},
    {SDL_SCANCODE_SEMICOLON, key::Semicolon, ';', ':'},
    {SDL_SCANCODE_APOSTROPHE, key::Apostrophe, '\'', '"'},
    {SDL_SCANCODE_GRAVE, key::Grave, '`', '~'},
    {SDL_SCANCODE_BACKSLASH, key::Backslash, '\\', '|'},
    {SDL_SCANCODE_Z, key::Z, 'z', 'Z'},
    {SDL_SCANCODE_X, key::X, 'x', 'X'},
    {SDL_SCANCODE_C, key::C, 'c', 'C'},
    {SDL_SCANCODE_V, key::V, 'v', 'V'},
    {SDL_SCANCODE_B, key::B, 'b', 'B'},
    {SDL_SCANCODE_N, key::N, 'n', 'N'},
    {SDL_SCANCODE_M, key::M, 'm', 'M'},
    {SDL_SCANCODE_COMMA, key::Comma, ',', '<'},
    {SDL_SCANCODE_PERIOD, key::Period, '.', '>'},
    {SDL_SCANCODE_SLASH, key::Slash, '/', '?'},
    {SDL_SCANCODE_SPACE, key::Space, ' ', ' '},
    {SDL_SCANCODE_F1, key::F1, 0, 0},
    {SDL_SCANCODE_F2, key::F2, 0, 0},
    {SDL_SCANCODE_F3, key::F3, 0, 0},
    {SDL_SCANCODE_F4, key::F4, 0, 0},
    {SDL_SCANCODE_F5, key::F5, 0, 0},
    {SDL_SCANCODE_F6, key::F6, 0, 0},
    {SDL_SCANCODE_F7, key::F7, 0, 0},
    {SDL_SCANCODE_F8, key::F8, 0, 0},
    {SDL_SCANCODE_F9, key::F9, 0, 0},
    {SDL_SCANCODE_F10, key::F10, 0, 0},
    {SDL_SCANCODE_F11, key::F11, 0, 0},
    {SDL_SCANCODE_F12, key::F12, 0, 0},
    {SDL_SCANCODE_HOME, key::Home, 0, 0},
    {SDL_SCANCODE_UP, key::Up, 0, 0},
    {SDL_SCANCODE_PAGEUP, key::PgUp, 0, 0},
    {SDL_SCANCODE_LEFT, key::Left, 0, 0},
    {SDL_SCANCODE_RIGHT, key::Right, 0, 0},
    {SDL_SCANCODE_END, key::End, 0, 0},
    {SDL_SCANCODE_DOWN, key::Down, 0, 0},
    {SDL_SCANCODE_PAGEDOWN, key::PgDn, 0, 0},
    {SDL_SCANCODE_INSERT, key::Insert, 0, 0},
    {SDL_SCANCODE_DELETE, key::Delete, 0, 0},
    {SDL_SCANCODE_KP_ENTER, key::Enter, 0x0D, 0x0D},
    {SDL_SCANCODE_KP_MULTIPLY, key::KeypadMultiply, '*', '*'},
    {SDL_SCANCODE_KP_MINUS, key::KeypadMinus, '-', '-'},
    {SDL_SCANCODE_KP_PLUS, key::KeypadPlus, '+', '+'},
    {SDL_SCANCODE_KP_DIVIDE, key::Slash, '/', '/'},
};

struct KeypadKey {
    SDL_Scancode host;
    std::uint8_t scanCode;
    char digit;
};

constexpr KeypadKey Keypad[] = {
    {SDL_SCANCODE_KP_7, key::Home, '7'},        {SDL_SCANCODE_KP_8, key::Up, '8'},
    {SDL_SCANCODE_KP_9, key::PgUp, '9'},        {SDL_SCANCODE_KP_4, key::Left, '4'},
    {SDL_SCANCODE_KP_5, key::Keypad5, '5'},     {SDL_SCANCODE_KP_6, key::Right, '6'},
    {SDL_SCANCODE_KP_1, key::End, '1'},         {SDL_SCANCODE_KP_2, key::Down, '2'},
    {SDL_SCANCODE_KP_3, key::PgDn, '3'},        {SDL_SCANCODE_KP_0, key::Insert, '0'},
    {SDL_SCANCODE_KP_PERIOD, key::Delete, '.'},
};

}  // namespace

std::optional<KeyPress> BiosKey(const SDL_Keysym& key) {
    const bool shift = (key.mod & KMOD_SHIFT) != 0;
    const bool caps = (key.mod & KMOD_CAPS) != 0;
    const bool control = (key.mod & KMOD_CTRL) != 0;
    const bool alt = (key.mod & KMOD_ALT) != 0;
    for (const KeypadKey& pad : Keypad) {
        if (pad.host == key.scancode) {
            const bool digits = (key.mod & KMOD_NUM) != 0 && !shift;
            return KeyPress{pad.scanCode, static_cast<std::uint8_t>(digits ? pad.digit : 0)};
        }
    }
    for (const Mapping& mapping : Keys) {
        if (mapping.host != key.scancode) {
            continue;
        }
        char normal = mapping.normal;
        char shifted = mapping.shifted;
        bool letter = normal >= 'a' && normal <= 'z';
        if (letter && key.sym != SDLK_UNKNOWN) {
            // The layout decides which letter the key carries, if any.
            letter = key.sym >= 'a' && key.sym <= 'z';
            normal = letter ? static_cast<char>(key.sym) : '\0';
            shifted = letter ? static_cast<char>(key.sym - 'a' + 'A') : '\0';
        }
        char character = shift != (letter && caps) ? shifted : normal;
        if (alt) {
            character = 0;
        } else if (control && letter) {
            character = static_cast<char>(normal - 'a' + 1);
        }
        return KeyPress{mapping.scanCode, static_cast<std::uint8_t>(character)};
    }
    return std::nullopt;
}

FrontEndKey FrontEndKeyOf(const SDL_Keysym& key) {
    const bool alt = (key.mod & KMOD_ALT) != 0;
    const bool control = (key.mod & KMOD_CTRL) != 0;
    if (alt && (key.scancode == SDL_SCANCODE_RETURN || key.scancode == SDL_SCANCODE_KP_ENTER)) {
        return FrontEndKey::ToggleFullScreen;
    }
    if (alt && key.scancode == SDL_SCANCODE_F4) {
        return FrontEndKey::Close;
    }
    if (control && key.scancode == SDL_SCANCODE_F5) {
        return FrontEndKey::Screenshot;
    }
    return FrontEndKey::None;
}

}  // namespace zx::window
