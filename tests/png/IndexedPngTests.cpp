#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "png/IndexedPng.h"

namespace zx::png {
namespace {

namespace fs = std::filesystem;

std::vector<char> Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

IndexedImage Pattern(int width, int height, int paletteSize) {
    IndexedImage image;
    image.width = width;
    image.height = height;
    image.paletteSize = paletteSize;
    for (int i = 0; i < paletteSize; ++i) {
        image.palette[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i),
                                                      static_cast<std::uint8_t>(255 - i),
                                                      static_cast<std::uint8_t>(i * 7)};
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.pixels.push_back(static_cast<std::uint8_t>((x * 3 + y * 5) % paletteSize));
        }
    }
    return image;
}

class IndexedPng : public ::testing::Test {
  protected:
    void SetUp() override {
        directory = fs::path(::testing::TempDir()) /
                    ("zx_png_" + std::to_string(::getpid()) + "_" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(directory);
        fs::create_directories(directory);
    }
    void TearDown() override { fs::remove_all(directory); }

    fs::path directory;
};

TEST_F(IndexedPng, WhatIsWrittenReadsBackTheSame) {
    struct Case {
        const char* name;
        IndexedImage image;
        RowFilter filter;
    };
    const Case cases[] = {
        {"full palette", Pattern(640, 480, 256), RowFilter::Adaptive},
        {"short palette, unfiltered", Pattern(33, 7, 16), RowFilter::None},
        {"one pixel, one colour", Pattern(1, 1, 1), RowFilter::Adaptive},
    };
    for (const Case& c : cases) {
        const fs::path file = directory / "image.png";
        std::string error;
        ASSERT_TRUE(WriteIndexedPng(file, c.image, error, c.filter)) << c.name << ": " << error;
        const auto read = ReadIndexedPng(file, error);
        ASSERT_TRUE(read) << c.name << ": " << error;
        EXPECT_EQ(read->width, c.image.width) << c.name;
        EXPECT_EQ(read->height, c.image.height) << c.name;
        EXPECT_EQ(read->pixels, c.image.pixels) << c.name;
        EXPECT_EQ(read->paletteSize, c.image.paletteSize) << c.name;
        EXPECT_EQ(read->palette, c.image.palette) << c.name;  // unused entries stay black
    }
}

// The stored pictures were written by the same writer: zxart's unfiltered,
// the golden images with libpng's own filters. Reading and writing them
// again gives the same bytes, so the encoding did not change.
TEST_F(IndexedPng, StoredPicturesAreRewrittenByteForByte) {
    struct Case {
        fs::path file;
        RowFilter filter;
    };
    const Case cases[] = {
        {fs::path(ZX_PICTURES_DIR) / "title.png", RowFilter::None},
        {fs::path(ZX_PICTURES_DIR) / "watermark.png", RowFilter::None},
        {fs::path(ZX_GOLDEN_DIR) / "character_set.png", RowFilter::Adaptive},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto image = ReadIndexedPng(c.file, error);
        ASSERT_TRUE(image) << error;
        const fs::path again = directory / c.file.filename();
        ASSERT_TRUE(WriteIndexedPng(again, *image, error, c.filter)) << error;
        EXPECT_TRUE(Bytes(again) == Bytes(c.file)) << c.file << " written differently";
    }
}

TEST_F(IndexedPng, FilesThatAreNotEightBitPaletteImagesAreRefusedWithTheReason) {
    // A 1x1 RGB image, colour type 2.
    const unsigned char rgb[] = {
        0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48,
        0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00,
        0x00, 0x90, 0x77, 0x53, 0xDE, 0x00, 0x00, 0x00, 0x0C, 0x49, 0x44, 0x41, 0x54, 0x78,
        0x9C, 0x63, 0xF8, 0xCF, 0xC0, 0x00, 0x00, 0x03, 0x01, 0x01, 0x00, 0xC9, 0xFE, 0x92,
        0xEF, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
    std::string error;
    const fs::path whole = directory / "whole.png";
    ASSERT_TRUE(WriteIndexedPng(whole, Pattern(64, 64, 256), error)) << error;
    const std::vector<char> good = Bytes(whole);

    struct Case {
        const char* name;
        std::vector<char> bytes;
        const char* message;
    };
    const Case cases[] = {
        {"rgb", std::vector<char>(std::begin(rgb), std::end(rgb)),
         "must be an 8-bit palette image (PNG colour type 3, bit depth 8); it has colour type 2 "
         "and bit depth 8"},
        {"text", std::vector<char>{'n', 'o', 't', ' ', 'a', ' ', 'P', 'N', 'G'},
         "not a readable PNG file"},
        {"cut in the palette", std::vector<char>(good.begin(), good.begin() + 120),
         "not a readable PNG file"},
        {"cut in the pixels", std::vector<char>(good.begin(), good.end() - 20),
         "damaged PNG pixel data"},
    };
    for (const Case& c : cases) {
        const fs::path file = directory / (std::string(c.name) + ".png");
        std::ofstream(file, std::ios::binary)
            .write(c.bytes.data(), static_cast<std::streamsize>(c.bytes.size()));
        error.clear();
        EXPECT_FALSE(ReadIndexedPng(file, error)) << c.name;
        EXPECT_NE(error.find(file.string() + ": " + c.message), std::string::npos)
            << c.name << " gave: " << error;
    }
    EXPECT_FALSE(ReadIndexedPng(directory / "missing.png", error));
    EXPECT_EQ(error, "cannot read " + (directory / "missing.png").string());
}

TEST_F(IndexedPng, AnInconsistentImageOrAnUnwritablePlaceIsAnError) {
    IndexedImage noPalette = Pattern(4, 4, 1);
    noPalette.paletteSize = 0;
    IndexedImage shortPixels = Pattern(4, 4, 16);
    shortPixels.pixels.pop_back();
    struct Case {
        const char* name;
        IndexedImage image;
        fs::path file;
        std::string message;
    };
    const Case cases[] = {
        {"no pixels", IndexedImage{}, directory / "a.png", "no image to write"},
        {"no palette", noPalette, directory / "b.png", "no image to write"},
        {"pixels short", shortPixels, directory / "c.png", "no image to write"},
        {"no such folder", Pattern(4, 4, 16), directory / "none" / "d.png",
         "cannot write " + (directory / "none" / "d.png").string()},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(WriteIndexedPng(c.file, c.image, error)) << c.name;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << " gave: " << error;
        EXPECT_FALSE(fs::exists(c.file)) << c.name;
    }
}

}  // namespace
}  // namespace zx::png
