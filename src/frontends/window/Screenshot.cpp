#include "frontends/window/Screenshot.h"

#include <cstdio>

#include "machine/ScreenCapture.h"
#include "png/IndexedPng.h"

namespace zx::window {

std::optional<std::filesystem::path> NextScreenshotName(const std::filesystem::path& directory) {
    for (int number = 1; number <= 9999; ++number) {
        char name[32];
        std::snprintf(name, sizeof name, "ZANDREX-%04d.png", number);
        const std::filesystem::path path = directory / name;
        std::error_code error;
        if (std::filesystem::symlink_status(path, error).type() ==
            std::filesystem::file_type::not_found) {
            return path;
        }
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> SaveScreenshot(const machine::VirtualPc& pc,
                                                    const std::filesystem::path& directory,
                                                    std::string& error) {
    const auto path = NextScreenshotName(directory);
    if (!path) {
        error = "every name from ZANDREX-0001.png to ZANDREX-9999.png is taken";
        return std::nullopt;
    }
    if (!png::WriteIndexedPng(*path, machine::CaptureScreen(pc), error)) {
        return std::nullopt;
    }
    return path;
}

}  // namespace zx::window
