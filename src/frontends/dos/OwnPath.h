#pragma once

// The program's own full path, as DOS 3 and later leave it behind the
// environment strings: the environment's segment is the word at PSP:2Ch;
// the strings end with an empty one (two NULs in a row), then come a word
// count (1) and the path, NUL-terminated. With it the program finds its own
// file when it was started from another folder, through PATH or from
// another drive.

#include <cstdint>

namespace zx::dos {

// Room for the path, its NUL included; a longer one is not used.
inline constexpr std::uint16_t OwnPathSize = 128;

// Copies the program's path into `path` and returns true; returns false
// (and leaves `path` an empty string) under DOS 2, without an environment,
// or when the path is missing, unterminated or too long. Every read stays
// inside the environment's memory block, and within 32 KB.
bool FindOwnPath(std::uint16_t pspSegment, char (&path)[OwnPathSize]);

}  // namespace zx::dos
