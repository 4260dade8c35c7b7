#include "IssueDirectory.h"

#include <cstdlib>
#include <random>
#include <string>

#include "data/DataArea.h"

namespace zx::bench {

IssueDirectory::IssueDirectory() {
    std::random_device seed;
    const auto base = std::filesystem::temp_directory_path();
    for (;;) {
        path_ = base / ("zx-bench-" + std::to_string(seed()));
        if (std::filesystem::create_directory(path_)) {
            break;
        }
    }
    std::filesystem::copy_file(IssueFile(), path_ / data::ProgramFileName);
}

IssueDirectory::~IssueDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path IssueFile() {
    if (const char* override = std::getenv("ZX_ISSUE_FILE")) {
        return override;
    }
    return ZX_ISSUE_FILE;
}

}  // namespace zx::bench
