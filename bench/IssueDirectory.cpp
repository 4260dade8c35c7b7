#include "IssueDirectory.h"

#include <cstdlib>

#include "data/DataArea.h"

namespace zx::bench {

IssueDirectory::IssueDirectory() {
    std::filesystem::copy_file(IssueFile(), path() / data::ProgramFileName);
}

std::filesystem::path IssueFile() {
    if (const char* override = std::getenv("ZX_ISSUE_FILE")) {
        return override;
    }
    return ZX_ISSUE_FILE;
}

}  // namespace zx::bench
