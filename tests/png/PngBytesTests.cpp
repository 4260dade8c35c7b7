#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "TempDirectory.h"
#include "files/WholeFile.h"
#include "png/IndexedPng.h"
#include "png/PngBytes.h"

namespace zx::png {
namespace {

// A screen-like picture: flat areas, repeated rows and a band of noise, so
// that both the repeats and the literals of the compressor are exercised.
IndexedImage Screen(int width, int height, int paletteSize) {
    IndexedImage image;
    image.width = width;
    image.height = height;
    image.paletteSize = paletteSize;
    for (int i = 0; i < paletteSize; ++i) {
        image.palette[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i * 5),
                                                      static_cast<std::uint8_t>(255 - i),
                                                      static_cast<std::uint8_t>(i * 11)};
    }
    std::uint32_t noise = 12345;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            noise = noise * 1103515245U + 12345U;
            const int value = y < height / 4  ? static_cast<int>(noise >> 16)
                              : x < width / 6 ? x / 8 + y / 16
                                              : (x / 40 + y / 30) % 3;
            image.pixels.push_back(static_cast<std::uint8_t>(value % paletteSize));
        }
    }
    return image;
}

// libpng checks every CRC, the zlib stream and its Adler sum as it reads.
TEST(PngBytes, LibpngReadsBackEveryPixelAndThePalette) {
    const testing::TempDirectory directory("zx-png-bytes");
    struct Case {
        const char* name;
        IndexedImage image;
    };
    const Case cases[] = {
        {"a 640x480 screen", Screen(640, 480, 256)},
        {"a short palette, odd sizes", Screen(33, 7, 16)},
        {"one pixel, one colour", Screen(1, 1, 1)},
        {"rows longer than a match", Screen(1000, 40, 3)},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> bytes = EncodeIndexedPng(c.image);
        ASSERT_FALSE(bytes.empty()) << c.name;
        const auto file = directory.path() / "image.png";
        std::string error;
        ASSERT_TRUE(files::WriteWholeFile(file, bytes, error)) << error;
        const auto read = ReadIndexedPng(file, error);
        ASSERT_TRUE(read) << c.name << ": " << error;
        EXPECT_EQ(read->width, c.image.width) << c.name;
        EXPECT_EQ(read->height, c.image.height) << c.name;
        EXPECT_EQ(read->pixels, c.image.pixels) << c.name;
        EXPECT_EQ(read->paletteSize, c.image.paletteSize) << c.name;
        EXPECT_EQ(read->palette, c.image.palette) << c.name;
    }
}

// Against libpng and zlib on the same pictures, unfiltered as zxart stores
// them: the fixed codes cost a little, never a multiple.
TEST(PngBytes, PicturesCompressNearlyAsWellAsLibpng) {
    for (const char* name : {"title.png", "watermark.png"}) {
        const auto file = std::filesystem::path(ZX_PICTURES_DIR) / name;
        std::string error;
        const auto image = ReadIndexedPng(file, error);
        ASSERT_TRUE(image) << error;
        const auto size = static_cast<double>(std::filesystem::file_size(file));
        const auto ours = static_cast<double>(EncodeIndexedPng(*image).size());
        EXPECT_LT(ours, size * 1.5) << name << ": " << ours << " bytes against " << size;
        EXPECT_LT(ours, static_cast<double>(image->pixels.size()) / 3) << name;
    }
}

TEST(PngBytes, InconsistentImagesGiveNoFile) {
    IndexedImage empty;
    IndexedImage shortPixels = Screen(8, 8, 4);
    shortPixels.pixels.pop_back();
    IndexedImage noPalette = Screen(8, 8, 4);
    noPalette.paletteSize = 0;
    IndexedImage largePalette = Screen(8, 8, 4);
    largePalette.paletteSize = 257;
    for (const IndexedImage* image : {&empty, &shortPixels, &noPalette, &largePalette}) {
        EXPECT_TRUE(EncodeIndexedPng(*image).empty());
    }
}

}  // namespace
}  // namespace zx::png
