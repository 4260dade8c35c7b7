#include "FuzzSupport.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "Files.h"
#include "TempDirectory.h"
#include "files/WholeFile.h"

namespace zx::fuzz {

const std::filesystem::path& ScratchDirectory() {
    // Removed when the process exits, as the static goes.
    static const testing::TempDirectory directory("zx-fuzz", testing::TempDirectory::Place::Memory);
    return directory.path();
}

void ClearScratchDirectory() {
    for (const auto& entry : std::filesystem::directory_iterator(ScratchDirectory())) {
        std::filesystem::remove_all(entry.path());
    }
}

void WriteWholeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::string error;
    if (!files::WriteWholeFile(path, bytes, error)) {
        throw std::runtime_error(error);
    }
}

std::vector<std::string> DirectoryEntries(const std::filesystem::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

const std::vector<std::uint8_t>& IssueFileBytes() {
    static const std::vector<std::uint8_t> issue = [] {
        const char* override = std::getenv("ZX_ISSUE_FILE");
        std::vector<std::uint8_t> bytes =
            testing::ReadFileBytes(override != nullptr ? override : ZX_ISSUE_FILE);
        if (bytes.empty()) {
            throw std::runtime_error("can't read the issue file");
        }
        return bytes;
    }();
    return issue;
}

}  // namespace zx::fuzz
