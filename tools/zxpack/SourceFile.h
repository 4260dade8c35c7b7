#pragma once

// Reading a source file whole, and splitting text into lines.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zx::pack {

// The largest source file read: far more than any article, font or
// manifest needs, so that a wrong name fails at once instead of filling the
// memory.
inline constexpr std::uintmax_t SourceFileLimit = 16u << 20;

// The file's bytes, or nothing if it is no regular file of at most
// SourceFileLimit bytes or can't be read.
std::optional<std::string> ReadTextFile(const std::filesystem::path& path);

// Splits at LF; a CR before the LF is dropped, so CRLF sources read the same.
// A UTF-8 byte order mark at the start is dropped too.
std::vector<std::string_view> SplitLines(std::string_view text);

}  // namespace zx::pack
