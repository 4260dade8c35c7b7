#include "frontends/window/Screenshot.h"

#include "frontends/shared/ScreenshotName.h"
#include "machine/ScreenCapture.h"
#include "png/IndexedPng.h"

namespace zx::window {

std::optional<std::filesystem::path> SaveScreenshot(const machine::VirtualPc& pc,
                                                    const std::filesystem::path& directory,
                                                    std::string& error) {
    std::error_code failure;
    std::filesystem::create_directories(directory, failure);
    if (failure) {
        error = "cannot make the folder " + directory.string() + " (" + failure.message() + ")";
        return std::nullopt;
    }
    const auto path = frontend::NextScreenshotName(directory);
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
