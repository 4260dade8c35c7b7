#pragma once

// What the benchmarks run on: a directory of their own holding a copy of the
// built issue file, and the reader composed in it.

#include <filesystem>
#include <memory>

#include "TempDirectory.h"
#include "testbed/ComposedReader.h"

namespace zx::bench {

// A directory of its own holding a copy of the issue file, removed again at
// the end.
class IssueDirectory {
  public:
    IssueDirectory();

    const std::filesystem::path& path() const { return directory_.path(); }

  private:
    testing::TempDirectory directory_{"zx-bench"};
};

// The built issue file the benchmarks run on (ZX_ISSUE_FILE in the
// environment names another).
std::filesystem::path IssueFile();

using testing::ComposedReader;

// The reader with its main screen composed, in `directory`.
inline std::unique_ptr<ComposedReader> ComposeReader(const std::filesystem::path& directory) {
    return testing::ComposeReader(machine::VirtualPcOptions{.directory = directory});
}

}  // namespace zx::bench
