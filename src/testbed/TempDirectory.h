#pragma once

// A directory of its own for a test, a benchmark or a fuzzer: made with a
// name no other process has (mkdtemp), so trees that run their tests at the
// same time never share one, and removed with all it holds at the end.

#include <filesystem>
#include <string>

namespace zx::testing {

class TempDirectory {
  public:
    // Temporary: under the system's temporary directory ($TMPDIR or /tmp).
    // Memory: in /dev/shm where the host has it, else as Temporary; for the
    // fuzzers, which write and remove files at every run.
    enum class Place { Temporary, Memory };

    // Named `prefix` followed by a dash and six random characters.
    explicit TempDirectory(const std::string& prefix = "zx-test", Place place = Place::Temporary);
    ~TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace zx::testing
