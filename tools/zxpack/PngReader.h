#pragma once

// Reads the pictures' sources: PNG files of colour type 3 (palette), bit
// depth 8, with a full 256-entry palette, so every pixel is its palette index.

#include <filesystem>
#include <optional>

#include "Diagnostics.h"
#include "Image.h"

namespace zx::pack {

std::optional<IndexedImage> ReadIndexedPng(const std::filesystem::path& path,
                                           Diagnostics& diagnostics);

}  // namespace zx::pack
