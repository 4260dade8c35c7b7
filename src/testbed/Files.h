#pragma once

// A file read whole, for tests, benchmarks and fuzzers that compare what
// was written.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zx::testing {

// The file's bytes; empty when it cannot be read.
std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path);
std::string ReadFileText(const std::filesystem::path& path);

}  // namespace zx::testing
