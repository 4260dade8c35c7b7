#pragma once

// The font's character set seen from the sources: UTF-8 text is decoded to
// Unicode code points, and each code point maps to the one font code that
// draws it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zx::pack {

// The font code that draws `codePoint`, or nothing if the set lacks it.
std::optional<std::uint8_t> FontCodeFor(char32_t codePoint);

// The code point that font code `code` draws: the inverse of FontCodeFor,
// or nothing for a code without a character (the space's code gives the
// space).
std::optional<char32_t> CodePointFor(std::uint8_t code);

// Decodes UTF-8. On success returns nothing; on a malformed sequence returns
// the 0-based index, in code points, of the character where decoding failed.
std::optional<std::size_t> DecodeUtf8(std::string_view text, std::u32string& out);

// The UTF-8 form of one code point, for messages.
std::string EncodeUtf8(char32_t codePoint);

// "'ä' (U+00E4)" for messages; control characters are shown by number only.
std::string DescribeCharacter(char32_t codePoint);

}  // namespace zx::pack
