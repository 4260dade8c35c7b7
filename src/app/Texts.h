#pragma once

// The reader's fixed texts. DOS texts end in "$", which is not printed.

#include <cstdint>

namespace zx::app {

// Row 0 of the start screen: 80 characters, then the end mark FFh.
extern const std::uint8_t TitleBar[];
inline constexpr std::uint8_t TitleBarEnd = 0xFF;
inline constexpr std::uint8_t TitleBarAttribute = 0x1F;  // bright white on blue

extern const char StartText[];
extern const char ClosingText[];
extern const char MouseMessage[];
extern const char XmsMessage[];
extern const char NotEnoughXmsMessage[];
extern const char ProgramFileMessage[];
extern const char VideoMessage[];

}  // namespace zx::app
