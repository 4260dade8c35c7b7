#include "frontends/shared/ScreenshotFolder.h"

namespace zx::frontend {

namespace fs = std::filesystem;

std::filesystem::path ScreenshotFolder(const HostPlaces& host) {
    const fs::path here = host.currentDirectory;
    const fs::path home = host.home();
    std::error_code error;
    const bool atHome = !home.empty() && fs::equivalent(here, home, error);
    if (!here.empty() && !atHome && WritableFolder(here)) {
        return here;
    }
    const fs::path pictures = host.userDirectory("XDG_PICTURES_DIR").value_or(home / "Pictures");
    return pictures / ReaderFolderName;
}

}  // namespace zx::frontend
