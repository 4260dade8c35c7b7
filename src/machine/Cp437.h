#pragma once

// Code page 437, the character set of the PC's text screen, as Unicode.

#include <cstdint>
#include <string>
#include <string_view>

namespace zx::machine {

// The code point a CP437 byte shows as on screen (00h shows as a space, the
// control range 01h-1Fh as the BIOS glyphs).
char32_t Cp437CodePoint(std::uint8_t byte);

// The CP437 byte of a Unicode character, 0 when there is none.
std::uint8_t Cp437Byte(char32_t codePoint);

// The first character of a UTF-8 text; 0 when it is empty or malformed.
char32_t FirstCodePoint(std::string_view utf8);

void AppendUtf8(std::string& out, char32_t codePoint);
void AppendCp437AsUtf8(std::string& out, std::uint8_t byte);

}  // namespace zx::machine
