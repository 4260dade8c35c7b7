#pragma once

// Writes a ScreenImage as an 8-bit indexed PNG with its full 256-entry palette.

#include <filesystem>
#include <string>

#include "machine/ScreenCapture.h"

namespace zx::png {

// False, with `error` set, when the file cannot be written.
bool WritePng(const std::filesystem::path& file, const machine::ScreenImage& image,
              std::string& error);

}  // namespace zx::png
