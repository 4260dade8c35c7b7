/*
 * Checks how screenshots are numbered and what happens when the target folder does not exist yet
 * or cannot be made. Both tests start from an empty scratch directory owned by the fixture.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "TempDirectory.h"
#include "frontends/shared/ScreenshotName.h"
#include "frontends/window/Screenshot.h"

namespace zx::window {
namespace {

class Screenshots : public ::testing::Test {
  protected:
    // Must stay declared before `directory`, which is initialised from it; members are built in
    // declaration order.
    testing::TempDirectory scratch{"zx-window-shots"};
    const std::filesystem::path directory = scratch.path();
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
    EXPECT_EQ(frontend::NextScreenshotName(directory), directory / "ZANDREX-0001.png");
    // Asking for the name above reserved nothing: the save still gets 0001.
    EXPECT_EQ(SaveScreenshot(pc, directory, error), directory / "ZANDREX-0001.png");
    EXPECT_EQ(SaveScreenshot(pc, directory, error), directory / "ZANDREX-0005.png");
    EXPECT_GT(std::filesystem::file_size(directory / "ZANDREX-0005.png"), 0U);
}

TEST_F(Screenshots, AMissingFolderIsMadeAndOneThatCannotBeSaysSo) {
    machine::VirtualPc pc;
    std::string error;
    // Two levels are missing here, and both have to be created before the first picture can be
    // written.
    EXPECT_EQ(SaveScreenshot(pc, directory / "Pictures" / "zandrex", error),
              directory / "Pictures" / "zandrex" / "ZANDREX-0001.png");
    // A plain file where a parent folder is needed makes creation fail, whatever the user's
    // permissions.
    std::ofstream(directory / "file") << "not a folder";
    EXPECT_FALSE(SaveScreenshot(pc, directory / "file" / "zandrex", error).has_value());
    EXPECT_EQ(error, "cannot make the folder " + (directory / "file" / "zandrex").string() +
                         " (Not a directory)");
}

}  // namespace
}  // namespace zx::window
