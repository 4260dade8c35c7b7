#pragma once

// The names of a front-end's screenshots: ZANDREX-0001.png,
// ZANDREX-0002.png, ... each the next number not yet taken.

#include <filesystem>
#include <optional>
#include <string>

namespace zx::frontend {

inline constexpr int LastScreenshotNumber = 9999;

// "ZANDREX-nnnn.png" for a number from 1 to LastScreenshotNumber.
std::string ScreenshotName(int number);

// The first name not taken in `directory` (a link to nowhere counts as
// taken: writing through it would land elsewhere); none when all are.
std::optional<std::filesystem::path> NextScreenshotName(const std::filesystem::path& directory);

}  // namespace zx::frontend
