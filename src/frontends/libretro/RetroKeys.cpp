// libretro's keys and gamepad buttons as places on the PC keyboard.

#include <array>
#include <span>
#include <utility>

#include "frontends/libretro/CoreHost.h"

namespace zx::libretro {

namespace {

// The printable keys that are not letters or digits, by their ASCII code.
constexpr std::array<std::pair<unsigned, std::uint16_t>, 11> Punctuation{{
    {'-', 0x2D},
    {'=', 0x2E},
    {'[', 0x2F},
    {']', 0x30},
    {'\\', 0x31},
    {';', 0x33},
    {'\'', 0x34},
    {'`', 0x35},
    {',', 0x36},
    {'.', 0x37},
    {'/', 0x38},
}};

constexpr std::array<std::pair<unsigned, std::uint16_t>, 21> Named{{
    {RETROK_BACKSPACE, 0x2A}, {RETROK_TAB, 0x2B},       {RETROK_RETURN, 0x28},
    {RETROK_ESCAPE, 0x29},    {RETROK_SPACE, 0x2C},     {RETROK_DELETE, 0x4C},
    {RETROK_KP_PERIOD, 0x63}, {RETROK_KP_DIVIDE, 0x54}, {RETROK_KP_MULTIPLY, 0x55},
    {RETROK_KP_MINUS, 0x56},  {RETROK_KP_PLUS, 0x57},   {RETROK_KP_ENTER, 0x58},
    {RETROK_UP, 0x52},        {RETROK_DOWN, 0x51},      {RETROK_RIGHT, 0x4F},
    {RETROK_LEFT, 0x50},      {RETROK_INSERT, 0x49},    {RETROK_HOME, 0x4A},
    {RETROK_END, 0x4D},       {RETROK_PAGEUP, 0x4B},    {RETROK_PAGEDOWN, 0x4E},
}};

std::uint16_t UsageOf(unsigned keycode) {
    if (keycode >= 'a' && keycode <= 'z') {
        return static_cast<std::uint16_t>(0x04 + keycode - 'a');
    }
    if (keycode >= '1' && keycode <= '9') {
        return static_cast<std::uint16_t>(0x1E + keycode - '1');
    }
    if (keycode == '0') {
        return 0x27;
    }
    if (keycode >= RETROK_F1 && keycode <= RETROK_F12) {
        return static_cast<std::uint16_t>(0x3A + keycode - RETROK_F1);
    }
    // Keypad 1 to 9, then 0, as the HID usages order them.
    if (keycode > RETROK_KP0 && keycode <= RETROK_KP0 + 9) {
        return static_cast<std::uint16_t>(0x59 + keycode - RETROK_KP0 - 1);
    }
    if (keycode == RETROK_KP0) {
        return 0x62;
    }
    for (const auto& [code, usage] : Punctuation) {
        if (code == keycode) {
            return usage;
        }
    }
    for (const auto& [code, usage] : Named) {
        if (code == keycode) {
            return usage;
        }
    }
    return 0;
}

}  // namespace

frontend::HostKey HostKeyOf(unsigned keycode, std::uint32_t character, std::uint16_t modifiers) {
    int held = 0;
    held |= (modifiers & RETROKMOD_SHIFT) != 0 ? frontend::ShiftHeld : 0;
    held |= (modifiers & RETROKMOD_CTRL) != 0 ? frontend::ControlHeld : 0;
    held |= (modifiers & RETROKMOD_ALT) != 0 ? frontend::AltHeld : 0;
    held |= (modifiers & RETROKMOD_NUMLOCK) != 0 ? frontend::NumLockOn : 0;
    held |= (modifiers & RETROKMOD_CAPSLOCK) != 0 ? frontend::CapsLockOn : 0;
    // A character outside Unicode is none.
    const char32_t typed = character <= 0x10FFFF ? static_cast<char32_t>(character) : 0;
    return frontend::HostKey{UsageOf(keycode), typed, held};
}

namespace {

constexpr PadButton Buttons[] = {
    {RETRO_DEVICE_ID_JOYPAD_UP, 0x52, "Up"},
    {RETRO_DEVICE_ID_JOYPAD_DOWN, 0x51, "Down"},
    {RETRO_DEVICE_ID_JOYPAD_LEFT, 0x50, "Left (previous page)"},
    {RETRO_DEVICE_ID_JOYPAD_RIGHT, 0x4F, "Right (next page)"},
    {RETRO_DEVICE_ID_JOYPAD_A, 0x28, "Enter (open)"},
    {RETRO_DEVICE_ID_JOYPAD_B, 0x29, "Esc (back, leave)"},
    {RETRO_DEVICE_ID_JOYPAD_X, 0x16, "S (save the article)"},
    {RETRO_DEVICE_ID_JOYPAD_L, 0x4A, "Home (first page)"},
    {RETRO_DEVICE_ID_JOYPAD_R, 0x4D, "End (last page)"},
    {RETRO_DEVICE_ID_JOYPAD_START, 0x2C, "Space (go on)"},
};

}  // namespace

std::span<const PadButton> PadButtons() {
    return Buttons;
}

}  // namespace zx::libretro
