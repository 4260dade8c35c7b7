#pragma once

// Reading and writing 8-bit palette PNG files (colour type 3, bit depth 8).
// Failures are reported as text naming the file and what went wrong,
// libpng's own message included; nothing is thrown.

#include <filesystem>
#include <optional>
#include <string>

#include "png/IndexedImage.h"

namespace zx::png {

// Any 8-bit palette PNG, interlaced or not, up to 16384 pixels a side; its
// palette as stored (paletteSize entries). Nothing, with `error` set, for a
// missing or damaged file or any other kind of PNG.
std::optional<IndexedImage> ReadIndexedPng(const std::filesystem::path& file, std::string& error);

// How the rows are stored: libpng's own choice of filter per row, or all
// unfiltered, which keeps a file simple to read back with small tools.
enum class RowFilter { Adaptive, None };

// Writes the image with its first paletteSize palette entries. False, with
// `error` set, when the image is inconsistent or the file cannot be written.
bool WriteIndexedPng(const std::filesystem::path& file, const IndexedImage& image,
                     std::string& error, RowFilter filter = RowFilter::Adaptive);

}  // namespace zx::png
