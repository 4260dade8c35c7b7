#pragma once

// The keys of a PC keyboard that the BIOS gives a code for, each by its
// place: the USB HID usage (page 07h) of that place, which SDL's scan codes
// are, and the name the browser gives it (KeyboardEvent.code); with the
// BIOS scan code and the characters the US layout types there, without and
// with Shift. The window and the page map their host's keys through this one
// table, so both give the program the same keys.

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/Platform.h"

namespace zx::frontend {

struct PcKey {
    std::uint16_t usage;
    std::string_view code;
    std::uint8_t scanCode;
    char normal;
    char shifted;
};

// The keypad's digit keys carry the cursor keys: their scan codes are those
// of the cursor keys, and they type their digit while Num Lock is on.
struct KeypadKey {
    std::uint16_t usage;
    std::string_view code;
    std::uint8_t scanCode;
    char digit;
};

// The whole tables, for a face that tells its host which keys are the reader's.
std::span<const PcKey> PcKeyTable();
std::span<const KeypadKey> KeypadKeyTable();

// Null for a place the table lacks.
const PcKey* PcKeyAt(std::uint16_t usage);
const PcKey* PcKeyAt(std::string_view code);
const KeypadKey* KeypadKeyAt(std::uint16_t usage);
const KeypadKey* KeypadKeyAt(std::string_view code);

// A letter key's character with Ctrl held: 01h for a, 1Ah for z.
constexpr std::uint8_t ControlCharacter(char letter) {
    return static_cast<std::uint8_t>((letter | 0x20) - 'a' + 1);
}

}  // namespace zx::frontend
