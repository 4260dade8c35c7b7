#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TempDirectory.h"
#include "frontends/shared/ScreenshotFolder.h"

namespace zx::frontend {
namespace {

namespace fs = std::filesystem;

TEST(ScreenshotFolder, TheWorkingDirectoryUnlessItIsHomeOrGoneElseThePicturesFolder) {
    const zx::testing::TempDirectory scratch("zx-shot-folder");
    const fs::path root = fs::canonical(scratch.path());
    fs::create_directories(root / "home" / ".config");
    fs::create_directories(root / "project");
    fs::create_symlink(root / "home", root / "home-link");
    const fs::path home = root / "home";
    const struct {
        fs::path here;
        const char* pictures;  // the XDG_PICTURES_DIR line; nullptr: none
        fs::path folder;
    } cases[] = {
        {root / "project", nullptr, root / "project"},
        {home, nullptr, home / "Pictures" / "zandrex"},
        {root / "home-link", nullptr, home / "Pictures" / "zandrex"},  // home by another name
        {root / "gone", nullptr, home / "Pictures" / "zandrex"},
        {home, "XDG_PICTURES_DIR=\"$HOME/K\xC3\xA9pek\"", home / "K\xC3\xA9pek" / "zandrex"},
        {home, "XDG_PICTURES_DIR=\"/srv/shots\"", fs::path("/srv/shots/zandrex")},
        {home, "XDG_PICTURES_DIR=\"$HOME/\"", home / "Pictures" / "zandrex"},  // none
        {root / "project", "XDG_PICTURES_DIR=\"/srv/shots\"", root / "project"},
    };
    for (const auto& c : cases) {
        fs::remove(home / ".config" / "user-dirs.dirs");
        if (c.pictures != nullptr) {
            std::ofstream(home / ".config" / "user-dirs.dirs") << c.pictures << "\n";
        }
        HostPlaces host;
        host.currentDirectory = c.here;
        host.environment["HOME"] = home.string();
        EXPECT_EQ(ScreenshotFolder(host), c.folder)
            << c.here << " " << (c.pictures ? c.pictures : "-");
    }
}

}  // namespace
}  // namespace zx::frontend
