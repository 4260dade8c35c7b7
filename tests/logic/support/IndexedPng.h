#pragma once

// 8-bit palette PNGs: reading the source pictures and reading and
// writing golden images.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace zx::testing {

struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;   // row-major palette indices
    std::vector<std::uint8_t> palette;  // 8-bit red, green, blue triples
};

// Throws std::runtime_error when the file is missing or not 8-bit indexed.
IndexedImage ReadIndexedPng(const std::filesystem::path& path);

void WriteIndexedPng(const std::filesystem::path& path, const IndexedImage& image);

}  // namespace zx::testing
