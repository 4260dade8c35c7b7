// zxicon: the desktop icon from the issue's own art: a square of a picture,
// scaled to the icon's size pixel for pixel (nearest neighbour, so the
// picture's pixels stay sharp), written as an 8-bit palette PNG with the
// picture's palette, or as a C++ header holding that palette and the
// indexed pixels, for a program that sets its window's icon itself; or the
// square as SVG, one rectangle per run of pixels.
//
//   zxicon --crop X Y SIDE --size N [--header NAMESPACE] PICTURE.png ICON
//   zxicon --crop X Y SIDE --svg PICTURE.png ICON.svg
//   zxicon --help | --version

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "SvgIcon.h"
#include "cli/CommandLine.h"
#include "png/IndexedPng.h"

namespace {

constexpr const char* Usage =
    "usage: zxicon --crop X Y SIDE --size N [--header NAMESPACE] PICTURE.png ICON\n"
    "       zxicon --crop X Y SIDE --svg PICTURE.png ICON.svg\n"
    "       zxicon --help | --version\n"
    "  the SIDE x SIDE square at (X, Y) of the palette PNG PICTURE, scaled to N x N by\n"
    "  nearest neighbour, as the palette PNG ICON; with --header, ICON is a C++ header\n"
    "  defining in NAMESPACE the icon's Side, PaletteSize, Palette (red, green, blue\n"
    "  bytes) and Pixels (palette indices, rows top first); with --svg, ICON.svg draws\n"
    "  the square's pixels, one rectangle per run of a row. Exit status 0, 1 when a file\n"
    "  cannot be read or written or the square leaves the picture, 2 on a wrong command\n"
    "  line.\n";

// The number is how many values an option takes, and main indexes arg.values by these counts.
// --svg is a plain switch with none.
constexpr zx::cli::Option Options[] = {{"--crop", 3}, {"--size", 1}, {"--header", 1}, {"--svg", 0}};

// The whole text must be a decimal number from 0 to 16384. "12px" fails because parsing stops at
// the p, "+5" because from_chars takes no plus sign, "-3" by the range, and a value too large for
// int by the error code. The upper bound also keeps main's arithmetic within int: the largest
// product there is 32767 * 16384, about 537 million.
std::optional<int> Number(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, failure] = std::from_chars(text.data(), end, value);
    if (text.empty() || failure != std::errc() || stop != end || value < 0 || value > 16384) {
        return std::nullopt;
    }
    return value;
}

// A C++ namespace name: identifiers joined by "::".
bool IsNamespaceName(std::string_view name) {
    const auto identifierStart = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    };
    // True while the next character must begin an identifier, which is so at the beginning and
    // after each "::". A digit is therefore refused there but accepted later in the identifier.
    bool atStart = true;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (atStart) {
            if (!identifierStart(c)) {
                return false;
            }
            atStart = false;
        } else if (c == ':') {
            // Colons count only in pairs: "a:b" fails here, while "a::b" skips the second colon
            // and expects a new identifier.
            if (i + 1 >= name.size() || name[i + 1] != ':') {
                return false;
            }
            ++i;
            atStart = true;
        } else if (!identifierStart(c) && !(c >= '0' && c <= '9')) {
            return false;
        }
    }
    // A name ending in "::" leaves atStart set and is refused, as is an empty one.
    return !name.empty() && !atStart;
}

// The bytes as a C++ initializer list, 16 to a line.
void WriteBytes(std::ostream& out, const std::vector<std::uint8_t>& bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The line break comes before bytes 0, 16, 32 and so on. Without the cast a uint8_t would
        // be printed as a character instead of a number. The comma after the last byte is allowed
        // in an initializer list.
        out << (i % 16 == 0 ? "\n    " : " ") << static_cast<unsigned>(bytes[i]) << ",";
    }
    out << "\n";
}

// Writes the icon as C++ source. The palette is flattened to three bytes an entry, so the colour
// of index n starts at Palette[3 * n], and just the first paletteSize entries are written, in step
// with the PaletteSize constant.
bool WriteIconHeader(const std::string& path, const zx::png::IndexedImage& icon,
                     const std::string& nameSpace, const std::string& picture, std::string& error) {
    std::vector<std::uint8_t> palette;
    for (int i = 0; i < icon.paletteSize; ++i) {
        const zx::png::Rgb& entry = icon.palette[static_cast<std::size_t>(i)];
        palette.insert(palette.end(), {entry.red, entry.green, entry.blue});
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // Only the picture's file name goes into the header, so the output is the same whichever
    // folder the picture was read from.
    out << "// The icon cut from " << std::filesystem::path(picture).filename().string()
        << ", made by zxicon; not to be edited.\n"
        << "#pragma once\n\n#include <cstdint>\n\nnamespace " << nameSpace << " {\n\n"
        << "inline constexpr int Side = " << icon.width << ";\n"
        << "inline constexpr int PaletteSize = " << icon.paletteSize << ";\n"
        << "inline constexpr std::uint8_t Palette[] = {";
    WriteBytes(out, palette);
    out << "};\ninline constexpr std::uint8_t Pixels[] = {";
    WriteBytes(out, icon.pixels);
    out << "};\n\n}  // namespace " << nameSpace << "\n";
    // Closed before the test, so that an error while flushing the last bytes is reported too.
    out.close();
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

// Turns the result of WriteSvgIcon into the program's exit status, printing the error when there
// is one.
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
    // An empty optional means that the option has not been given, which the check after the loop
    // relies on. Options and operands may be mixed in any order, since nothing is combined until
    // all have been read.
    std::optional<int> x;
    std::optional<int> y;
    std::optional<int> side;
    std::optional<int> size;
    std::string header;
    bool svg = false;
    std::string files[2];
    int operands = 0;
    for (const auto& arg : line.arguments) {
        if (arg.option.empty()) {
            // Tested before the store below, as files has room for two: the picture first, then
            // the icon.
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
        } else if (arg.option == "--header") {
            header = arg.values[0];
            if (!IsNamespaceName(header)) {
                return bad("--header takes a C++ namespace name");
            }
        } else if (arg.option == "--svg") {
            svg = true;
        } else {
            // --size is the one option left for this branch, so a new entry in Options needs a
            // branch of its own ahead of it.
            size = Number(arg.values[0]);
            if (!size || *size == 0) {
                return bad("--size takes a number of pixels above 0");
            }
        }
    }
    // svg == size.has_value() holds when both --size and --svg were given or neither was, so
    // exactly one passes. --header goes with --size alone. Testing side covers x and y too,
    // because --crop sets all three or ends the program.
    if (!side || svg == size.has_value() || (svg && !header.empty()) || operands != 2) {
        return bad("--crop, one of --size and --svg, the picture and the icon are all needed");
    }
    std::string error;
    const auto picture = zx::png::ReadIndexedPng(files[0], error);
    if (!picture) {
        std::cerr << "zxicon: " << error << "\n";
        return 1;
    }
    // Number admits no negative values, so the right and bottom edges are the ones left to check.
    // A square may touch them: X 16 and SIDE 16 fit a picture 32 wide. This check has to precede
    // both outputs, which read pixels without checking again.
    if (*x + *side > picture->width || *y + *side > picture->height) {
        std::cerr << "zxicon: the square leaves the " << picture->width << "x" << picture->height
                  << " picture " << files[0] << "\n";
        return 1;
    }
    // The SVG keeps the square's own pixel size; scaling is left to whatever shows it.
    if (svg) {
        return WriteSvg(files[1], *picture, *x, *y, *side);
    }
    zx::png::IndexedImage icon;
    icon.width = *size;
    icon.height = *size;
    // The palette is taken over whole and in order, so the indices copied below keep their
    // colours.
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
    // A header name selects C++ source instead of a PNG; both writers take the same icon and
    // report through error.
    const bool written = header.empty() ? zx::png::WriteIndexedPng(files[1], icon, error)
                                        : WriteIconHeader(files[1], icon, header, files[0], error);
    if (!written) {
        std::cerr << "zxicon: " << error << "\n";
        return 1;
    }
    return 0;
}
