#pragma once

// A fresh directory per test, removed again afterwards: the virtual PC's
// current directory.

#include <filesystem>

namespace zx::testing {

class TestDirectory {
  public:
    TestDirectory();
    ~TestDirectory();
    TestDirectory(const TestDirectory&) = delete;
    TestDirectory& operator=(const TestDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace zx::testing
