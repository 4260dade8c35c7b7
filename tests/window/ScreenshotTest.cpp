/*
 * Checks that screenshots take the lowest free number in a folder, and that a save which fails
 * returns nothing and leaves a message. Each test works in a directory of its own, emptied before
 * the body runs and deleted after it.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "frontends/window/Screenshot.h"

namespace zx::window {
namespace {

class Screenshots : public ::testing::Test {
  protected:
    void SetUp() override {
        // The run's seed and the test's name together keep the two tests here out of each other's
        // folder.
        directory = std::filesystem::temp_directory_path() /
                    ("zx-window-shots-" +
                     std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A leftover ZANDREX-0001.png from an interrupted run would shift every number expected
        // below.
        std::filesystem::remove_all(directory);
        std::filesystem::create_directories(directory);
    }
    void TearDown() override { std::filesystem::remove_all(directory); }
    std::filesystem::path directory;
};

TEST_F(Screenshots, NumbersCountOnFromTheFirstFreeOne) {
    machine::VirtualPc pc;
    std::string error;
    EXPECT_EQ(SaveScreenshot(pc, directory, error), directory / "ZANDREX-0001.png");
    EXPECT_EQ(SaveScreenshot(pc, directory, error), directory / "ZANDREX-0002.png");
    std::filesystem::remove(directory / "ZANDREX-0001.png");
    std::ofstream(directory / "ZANDREX-0003.png") << "someone else's";
    // A link to nowhere is taken too: writing through it would land elsewhere.
    std::filesystem::create_symlink(directory / "nowhere", directory / "ZANDREX-0004.png");
    EXPECT_EQ(NextScreenshotName(directory), directory / "ZANDREX-0001.png");
    EXPECT_EQ(SaveScreenshot(pc, directory, error), directory / "ZANDREX-0001.png");
    // A picture, a foreign file and a dangling link hold 0002 to 0004, so 0005 is next.
    EXPECT_EQ(SaveScreenshot(pc, directory, error), directory / "ZANDREX-0005.png");
    EXPECT_GT(std::filesystem::file_size(directory / "ZANDREX-0005.png"), 0U);
}

TEST_F(Screenshots, AFailedWriteSaysSo) {
    machine::VirtualPc pc;
    std::string error;
    EXPECT_FALSE(SaveScreenshot(pc, directory / "missing", error).has_value());
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace zx::window
