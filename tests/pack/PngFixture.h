#pragma once

// Writes 8-bit palette PNG files for the tests' fixture issues.

#include <filesystem>
#include <string>

#include "Image.h"

namespace zx::pack::testing {

// Writes `image` as a colour type 3, bit depth 8 PNG with `paletteEntries`
// palette entries. Returns false if it can't.
bool WriteIndexedPng(const std::filesystem::path& path, const IndexedImage& image,
                     int paletteEntries = 256);

}  // namespace zx::pack::testing
