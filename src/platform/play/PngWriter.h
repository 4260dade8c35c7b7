#pragma once

// Writes a ScreenImage as an 8-bit indexed PNG with its full 256-entry palette.

#include <filesystem>
#include <string>

#include "platform/play/ScreenImage.h"

namespace zx::play {

// False, with `error` set, when the file cannot be written.
bool WritePng(const std::filesystem::path& file, const ScreenImage& image, std::string& error);

}  // namespace zx::play
