/*
 * Names the directory by process id and a counter, so parallel processes and several objects in
 * one don't share it.
 */
#include "support/TestDirectory.h"

#include <atomic>
#include <string>

#include <unistd.h>

namespace zx::testing {

TestDirectory::TestDirectory() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("zx-logic-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TestDirectory::~TestDirectory() {
    // With an error code, a failed removal doesn't throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace zx::testing
