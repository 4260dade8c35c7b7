/*
 * Tests the conversion of a square cut from an indexed picture into SVG text. The first test
 * compares the whole output for a tiny hand-made picture. The second parses the rectangles drawn
 * from the real title picture back into a grid of colours and compares that with the source
 * pixels, so it also holds for a picture too large to spell out.
 */
#include "SvgIcon.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "png/IndexedPng.h"

namespace zx::icon {
namespace {

// A 4x3 picture of palette indices; the square at (1, 0) of side 3 holds a
// run of three, a run of one beside a run of two, and three runs of one.
png::IndexedImage SmallPicture() {
    png::IndexedImage picture;
    picture.width = 4;
    picture.height = 3;
    // Column 0 uses index 9 alone, so a cut that started one column too early would show up as
    // black rectangles.
    picture.pixels = {9, 2, 2, 2,  //
                      9, 1, 2, 2,  //
                      9, 1, 2, 1};
    picture.palette[1] = {0x12, 0x34, 0x56};
    picture.palette[2] = {0xff, 0x00, 0xa0};
    picture.palette[9] = {0, 0, 0};
    picture.paletteSize = 10;
    return picture;
}

TEST(SvgIcon, DrawsOneRectanglePerRunOfARowInTheSquaresOwnCoordinates) {
    EXPECT_EQ(SvgOfSquare(SmallPicture(), 1, 0, 3),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"3\" height=\"3\" "
              "viewBox=\"0 0 3 3\" shape-rendering=\"crispEdges\">\n"
              "<rect x=\"0\" y=\"0\" width=\"3\" height=\"1\" fill=\"#ff00a0\"/>\n"
              "<rect x=\"0\" y=\"1\" width=\"1\" height=\"1\" fill=\"#123456\"/>\n"
              "<rect x=\"1\" y=\"1\" width=\"2\" height=\"1\" fill=\"#ff00a0\"/>\n"
              "<rect x=\"0\" y=\"2\" width=\"1\" height=\"1\" fill=\"#123456\"/>\n"
              "<rect x=\"1\" y=\"2\" width=\"1\" height=\"1\" fill=\"#ff00a0\"/>\n"
              "<rect x=\"2\" y=\"2\" width=\"1\" height=\"1\" fill=\"#123456\"/>\n"
              "</svg>\n");
}

// The icon's square of the title picture, as the packaging cuts it.
TEST(SvgIcon, DrawsEveryPixelOfTheTitlesSquareOnceInItsColour) {
    constexpr int X = 48;
    constexpr int Y = 38;
    constexpr int Side = 96;
    std::string error;
    const auto picture = png::ReadIndexedPng(ZX_TITLE_PICTURE, error);
    ASSERT_TRUE(picture) << error;
    const std::string svg = SvgOfSquare(*picture, X, Y, Side);

    // One entry per pixel, empty until drawn. A second write is caught in the loop below, and a
    // gap is caught later because an empty string never equals a colour.
    std::vector<std::string> drawn(static_cast<std::size_t>(Side * Side));
    const std::regex rect(
        "<rect x=\"([0-9]+)\" y=\"([0-9]+)\" width=\"([0-9]+)\" height=\"1\" "
        "fill=\"(#[0-9a-f]{6})\"/>");
    int rects = 0;
    for (auto match = std::sregex_iterator(svg.begin(), svg.end(), rect);
         match != std::sregex_iterator(); ++match, ++rects) {
        const int left = std::stoi((*match)[1]);
        const int row = std::stoi((*match)[2]);
        const int width = std::stoi((*match)[3]);
        // The sum may equal the side: a run of 6 starting at column 90 ends at 96. These two
        // checks also keep the index into `drawn` within range.
        ASSERT_LE(left + width, Side);
        ASSERT_LT(row, Side);
        for (int column = left; column < left + width; ++column) {
            std::string& pixel = drawn[static_cast<std::size_t>(row * Side + column)];
            ASSERT_TRUE(pixel.empty()) << "pixel " << column << "," << row << " drawn twice";
            pixel = (*match)[4];
        }
    }
    int runs = 0;
    for (int row = 0; row < Side; ++row) {
        for (int column = 0; column < Side; ++column) {
            const png::Rgb colour = picture->palette[picture->At(X + column, Y + row)];
            // Room for the hash sign, six hex digits and the terminating zero.
            char expected[8];
            std::snprintf(expected, sizeof expected, "#%02x%02x%02x", colour.red, colour.green,
                          colour.blue);
            ASSERT_EQ(drawn[static_cast<std::size_t>(row * Side + column)], expected)
                << "pixel " << column << "," << row;
            // A run starts at column 0 or where the index differs from its left neighbour, so a
            // row 1, 2, 1 counts three. Testing the column first keeps the pixel left of the
            // square out of the count.
            runs += column == 0 ||
                    picture->At(X + column, Y + row) != picture->At(X + column - 1, Y + row);
        }
    }
    // Runs are whole: as many rectangles as changes of index along the rows.
    EXPECT_EQ(rects, runs);
}

}  // namespace
}  // namespace zx::icon
