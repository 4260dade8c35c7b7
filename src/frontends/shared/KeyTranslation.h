#pragma once

// The one translation of a host's key into what the program gets: the
// key's place (a USB HID usage of page 07h, which SDL's scan codes are and
// which the browser's KeyboardEvent.code and a libretro key name), the
// character the host's layout types there and the modifiers held, into a
// BIOS key (scan code and character), or into one of the face's own keys,
// which never reach the program.
//
// The scan code is the place's; the character is the layout's when the
// host gives one that CP437 has, else the US layout's. Alt gives no
// character, Ctrl with a letter its control character. The keypad's digit
// keys give the cursor keys' scan codes, with the digit as character when
// the layout types it (or, when the host gives no character, while Num Lock
// is on and Shift is not held).

#include <cstdint>
#include <optional>

#include "platform/Platform.h"

namespace zx::frontend {

// The modifiers and locks, as bits.
inline constexpr int ShiftHeld = 1;
inline constexpr int ControlHeld = 2;
inline constexpr int AltHeld = 4;
inline constexpr int NumLockOn = 8;
inline constexpr int CapsLockOn = 16;

// The character of a key whose layout types nothing that counts there (a
// comma at a letter's place, say): the key gives no character, and its
// text, when it comes, gives it one (InputFeed::addText).
inline constexpr char32_t NoCharacter = U'\uFFFF';

struct HostKey {
    std::uint16_t usage = 0;
    char32_t character = 0;  // 0: the host does not say
    int modifiers = 0;
};

// Alt+Enter (either Enter) toggles full screen, Ctrl+F5 takes a
// screenshot, Alt+F4 quits.
enum class FaceKey { None, ToggleFullScreen, Screenshot, Quit };

FaceKey FaceKeyOf(const HostKey& key);

// Nothing for a place the BIOS has no code for. A face key is the face's
// before it is the program's: whoever takes keys asks FaceKeyOf first.
std::optional<KeyPress> TranslateKey(const HostKey& key);

}  // namespace zx::frontend
