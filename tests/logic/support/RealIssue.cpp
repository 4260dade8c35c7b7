/*
 * Gives tests the built issue file and its source pictures, and composes the main screen to
 * compare with the reader's. A missing issue file or an unreadable picture throws instead of
 * giving an empty result.
 */
#include "support/RealIssue.h"

#include <stdexcept>

#include "png/IndexedPng.h"
#include "support/Glyphs.h"

namespace zx::testing {

std::filesystem::path BuiltIssueFile() {
    const std::filesystem::path path = ZX_ISSUE_EXE;
    if (!std::filesystem::exists(path)) {
        throw std::runtime_error("the issue file is not built: " + path.string() +
                                 " (the zx_issue target packs it)");
    }
    return path;
}

png::IndexedImage SourcePicture(const std::string& name) {
    std::string error;
    auto image = png::ReadIndexedPng(
        std::filesystem::path(ZX_ISSUE_DIR) / "pictures" / (name + ".png"), error);
    if (!image) {
        throw std::runtime_error(error);
    }
    return std::move(*image);
}

png::IndexedImage SourceMainScreen() {
    png::IndexedImage screen = SourcePicture("main");
    const png::IndexedImage mask = SourcePicture("watermark");
    // From the origin (110, 11) the last pixel lands at (632, 473), inside 640 x 480. The mask's
    // own size is checked as well, so a smaller one is not read past its end.
    for (int line = 0; line <= 462 && line < mask.height; ++line) {
        for (int column = 0; column < 523 && column < mask.width; ++column) {
            if (mask.pixels[static_cast<std::size_t>(line * mask.width + column)] == 1) {
                screen.pixels[static_cast<std::size_t>((11 + line) * 640 + 110 + column)] = 0xF6;
            }
        }
    }
    // Stamped after the watermark, so the caption's value stays where both set a pixel.
    StampCaption(screen.pixels);
    return screen;
}

}  // namespace zx::testing
