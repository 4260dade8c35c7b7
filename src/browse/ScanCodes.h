#pragma once

// The BIOS scan codes the reader acts on; the character code is never looked
// at, so Shift, Caps Lock and Num Lock change nothing.

#include <cstdint>

namespace zx::browse {

inline constexpr std::uint8_t EscKey = 0x01;
inline constexpr std::uint8_t EnterKey = 0x1C;
inline constexpr std::uint8_t SKey = 0x1F;
inline constexpr std::uint8_t HomeKey = 0x47;
inline constexpr std::uint8_t UpKey = 0x48;
inline constexpr std::uint8_t LeftKey = 0x4B;
inline constexpr std::uint8_t RightKey = 0x4D;
inline constexpr std::uint8_t EndKey = 0x4F;
inline constexpr std::uint8_t DownKey = 0x50;

}  // namespace zx::browse
