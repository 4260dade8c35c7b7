/*
 * Draws a square of a palette picture as SVG text, row by row, and writes that text to a file.
 * Coordinates in the SVG start at 0 in the square's own corner, wherever the square lies in the
 * picture.
 */
#include "SvgIcon.h"

#include <fstream>

namespace zx::icon {

std::string SvgOfSquare(const png::IndexedImage& picture, int x, int y, int side) {
    const std::string extent = std::to_string(side);
    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
        extent + "\" height=\"" + extent + "\" viewBox=\"0 0 " + extent + " " + extent +
        "\" shape-rendering=\"crispEdges\">\n";
    for (int row = 0; row < side; ++row) {
        int start = 0;
        while (start < side) {
            const std::uint8_t index = picture.At(x + start, y + row);
            int end = start + 1;
            // The bound is tested first, so At is never asked for a pixel right of the square.
            // Indices 3 3 5 in a row of three give one rectangle at 0, width 2, and one at 2,
            // width 1.
            while (end < side && picture.At(x + end, y + row) == index) {
                ++end;
            }
            svg += "<rect x=\"" + std::to_string(start) + "\" y=\"" + std::to_string(row) +
                   "\" width=\"" + std::to_string(end - start) + "\" height=\"1\" fill=\"" +
                   png::HexColour(picture.palette[index]) + "\"/>\n";
            start = end;
        }
    }
    svg += "</svg>\n";
    return svg;
}

bool WriteSvgIcon(const std::filesystem::path& file, const png::IndexedImage& picture, int x, int y,
                  int side, std::string& error) {
    std::ofstream out(file, std::ios::binary);
    out << SvgOfSquare(picture, x, y, side);
    // Closing flushes the buffer, so the test below also catches a write that fails this late, as
    // well as a failed open.
    out.close();
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace zx::icon
