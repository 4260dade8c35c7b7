#include "FuzzSupport.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace zx::fuzz {

const std::filesystem::path& ScratchDirectory() {
    static const std::filesystem::path directory = [] {
        const std::filesystem::path shm = "/dev/shm";
        const std::filesystem::path base =
            std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
        std::string pattern = (base / "zx-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("can't make a scratch directory");
        }
        const std::filesystem::path made = pattern;
        std::atexit([] { std::filesystem::remove_all(ScratchDirectory()); });
        return made;
    }();
    return directory;
}

void ClearScratchDirectory() {
    for (const auto& entry : std::filesystem::directory_iterator(ScratchDirectory())) {
        std::filesystem::remove_all(entry.path());
    }
}

void WriteWholeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("can't write " + path.string());
    }
}

std::vector<std::uint8_t> ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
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
            ReadWholeFile(override != nullptr ? override : ZX_ISSUE_FILE);
        if (bytes.empty()) {
            throw std::runtime_error("can't read the issue file");
        }
        return bytes;
    }();
    return issue;
}

}  // namespace zx::fuzz
