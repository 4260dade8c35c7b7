#include "TempDirectory.h"

#include <stdlib.h>

#include <cerrno>
#include <system_error>

namespace zx::testing {

namespace {

std::filesystem::path Base(TempDirectory::Place place) {
    const std::filesystem::path memory = "/dev/shm";
    std::error_code ignored;
    if (place == TempDirectory::Place::Memory && std::filesystem::is_directory(memory, ignored)) {
        return memory;
    }
    return std::filesystem::temp_directory_path();
}

}  // namespace

TempDirectory::TempDirectory(const std::string& prefix, Place place) {
    std::string pattern = (Base(place) / (prefix + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(), "can't make " + pattern);
    }
    path_ = pattern;
}

TempDirectory::~TempDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace zx::testing
