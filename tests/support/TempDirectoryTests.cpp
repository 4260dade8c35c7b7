#include <gtest/gtest.h>

#include <fstream>

#include "TempDirectory.h"

namespace zx::testing {
namespace {

namespace fs = std::filesystem;

TEST(TempDirectory, EachIsNewAndGoesWithAllItHolds) {
    for (const auto place : {TempDirectory::Place::Temporary, TempDirectory::Place::Memory}) {
        fs::path first;
        fs::path second;
        {
            const TempDirectory one("zx-temp-test", place);
            const TempDirectory two("zx-temp-test", place);
            first = one.path();
            second = two.path();
            EXPECT_NE(first, second);
            EXPECT_EQ(first.parent_path(), second.parent_path());
            EXPECT_EQ(first.filename().string().rfind("zx-temp-test-", 0), 0u) << first;
            ASSERT_TRUE(fs::is_directory(first));
            EXPECT_TRUE(fs::is_empty(first));
            fs::create_directories(first / "sub" / "deeper");
            std::ofstream(first / "sub" / "deeper" / "file.bin") << "bytes";
        }
        EXPECT_FALSE(fs::exists(first));
        EXPECT_FALSE(fs::exists(second));
    }
}

TEST(TempDirectory, MemoryPrefersDevShm) {
    const TempDirectory memory("zx-temp-test", TempDirectory::Place::Memory);
    const TempDirectory temporary("zx-temp-test");
    EXPECT_TRUE(fs::equivalent(temporary.path().parent_path(), fs::temp_directory_path()));
    if (fs::is_directory("/dev/shm")) {
        EXPECT_TRUE(fs::equivalent(memory.path().parent_path(), "/dev/shm"));
    }
}

}  // namespace
}  // namespace zx::testing
