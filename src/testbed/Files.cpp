#include "Files.h"

#include "files/WholeFile.h"

namespace zx::testing {

namespace {

// More than any file a test compares.
constexpr std::uintmax_t TestFileLimit = 1u << 30;

}  // namespace

std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path) {
    return files::ReadWholeFile(path, TestFileLimit).bytes;
}

std::string ReadFileText(const std::filesystem::path& path) {
    const std::vector<std::uint8_t> bytes = ReadFileBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace zx::testing
