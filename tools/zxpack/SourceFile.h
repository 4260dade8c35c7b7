#pragma once

// Reading a file whole, and splitting text into lines.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zx::pack {

// The file's bytes, or nothing if it can't be read.
std::optional<std::string> ReadTextFile(const std::filesystem::path& path);
std::optional<std::vector<std::uint8_t>> ReadBinaryFile(const std::filesystem::path& path);

// Splits at LF; a CR before the LF is dropped, so CRLF sources read the same.
// A UTF-8 byte order mark at the start is dropped too.
std::vector<std::string_view> SplitLines(std::string_view text);

}  // namespace zx::pack
