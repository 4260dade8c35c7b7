// zxicon: the desktop icon from the issue's own art: a square of a picture,
// scaled to the icon's size pixel for pixel (nearest neighbour, so the
// picture's pixels stay sharp), written as an 8-bit palette PNG with the
// picture's palette; or the square as SVG, one rectangle per run of pixels.
//
//   zxicon --crop X Y SIDE --size N PICTURE.png ICON.png
//   zxicon --crop X Y SIDE --svg PICTURE.png ICON.svg        zxicon --help | --version

#include <charconv>
#include <cstddef>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "SvgIcon.h"
#include "cli/CommandLine.h"
#include "png/IndexedPng.h"

namespace {

constexpr const char* Usage =
    "usage: zxicon --crop X Y SIDE --size N PICTURE.png ICON.png\n"
    "       zxicon --crop X Y SIDE --svg PICTURE.png ICON.svg   zxicon --help | --version\n"
    "  the SIDE x SIDE square at (X, Y) of the palette PNG PICTURE, scaled to N x N by\n"
    "  nearest neighbour, as the palette PNG ICON; with --svg, as an SVG drawing of its\n"
    "  pixels. Exit status 0, 1 when a file cannot be read or written or the square\n"
    "  leaves the picture, 2 on a wrong command line.\n";

constexpr zx::cli::Option Options[] = {{"--crop", 3}, {"--size", 1}, {"--svg", 0}};

std::optional<int> Number(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, failure] = std::from_chars(text.data(), end, value);
    if (text.empty() || failure != std::errc() || stop != end || value < 0 || value > 16384) {
        return std::nullopt;
    }
    return value;
}

int WriteSvg(const std::string& file, const zx::png::IndexedImage& picture, int x, int y,
             int side) {
    std::string error;
    if (!zx::icon::WriteSvgIcon(file, picture, x, y, side, error)) {
        std::cerr << "zxicon: " << error << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const auto line = zx::cli::Parse(argc, argv, Options);
    if (const auto status = zx::cli::HelpOrError(line, "zxicon", Usage, std::cout, std::cerr)) {
        return *status;
    }
    const auto bad = [](const std::string& message) {
        return zx::cli::BadUsage(std::cerr, "zxicon", message, Usage);
    };
    std::optional<int> x;
    std::optional<int> y;
    std::optional<int> side;
    std::optional<int> size;
    bool svg = false;
    std::string files[2];
    int operands = 0;
    for (const auto& arg : line.arguments) {
        if (arg.option.empty()) {
            if (operands == 2) {
                return bad("one picture and one icon only");
            }
            files[operands++] = arg.values[0];
        } else if (arg.option == "--crop") {
            x = Number(arg.values[0]);
            y = Number(arg.values[1]);
            side = Number(arg.values[2]);
            if (!x || !y || !side || *side == 0) {
                return bad("--crop takes X, Y and a SIDE above 0");
            }
        } else if (arg.option == "--svg") {
            svg = true;
        } else {
            size = Number(arg.values[0]);
            if (!size || *size == 0) {
                return bad("--size takes a number of pixels above 0");
            }
        }
    }
    if (!side || svg == size.has_value() || operands != 2) {
        return bad("--crop, one of --size and --svg, the picture and the icon are all needed");
    }
    std::string error;
    const auto picture = zx::png::ReadIndexedPng(files[0], error);
    if (!picture) {
        std::cerr << "zxicon: " << error << "\n";
        return 1;
    }
    if (*x + *side > picture->width || *y + *side > picture->height) {
        std::cerr << "zxicon: the square leaves the " << picture->width << "x" << picture->height
                  << " picture " << files[0] << "\n";
        return 1;
    }
    if (svg) {
        return WriteSvg(files[1], *picture, *x, *y, *side);
    }
    zx::png::IndexedImage icon;
    icon.width = *size;
    icon.height = *size;
    icon.palette = picture->palette;
    icon.paletteSize = picture->paletteSize;
    icon.pixels.reserve(static_cast<std::size_t>(*size) * static_cast<std::size_t>(*size));
    for (int row = 0; row < *size; ++row) {
        for (int column = 0; column < *size; ++column) {
            // The centre of the icon's pixel, in the square's pixels.
            icon.pixels.push_back(picture->At(*x + (2 * column + 1) * *side / (2 * *size),
                                              *y + (2 * row + 1) * *side / (2 * *size)));
        }
    }
    if (!zx::png::WriteIndexedPng(files[1], icon, error)) {
        std::cerr << "zxicon: " << error << "\n";
        return 1;
    }
    return 0;
}
