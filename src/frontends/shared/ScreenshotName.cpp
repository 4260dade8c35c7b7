#include "frontends/shared/ScreenshotName.h"

#include <cstdio>

namespace zx::frontend {

std::string ScreenshotName(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "ZANDREX-%04d.png", number);
    return name;
}

std::optional<std::filesystem::path> NextScreenshotName(const std::filesystem::path& directory) {
    for (int number = 1; number <= LastScreenshotNumber; ++number) {
        const std::filesystem::path path = directory / ScreenshotName(number);
        std::error_code error;
        if (std::filesystem::symlink_status(path, error).type() ==
            std::filesystem::file_type::not_found) {
            return path;
        }
    }
    return std::nullopt;
}

}  // namespace zx::frontend
