#pragma once

// The screenshot key's files: ZANDREX-0001.png, ZANDREX-0002.png, ... in
// the current directory, each the next number not yet taken.

#include <filesystem>
#include <optional>
#include <string>

#include "machine/VirtualPc.h"

namespace zx::window {

// The first free name in `directory`; none when all 9999 are taken.
std::optional<std::filesystem::path> NextScreenshotName(const std::filesystem::path& directory);

// Writes the screen as zandrex-play's shot does (the 640x480 frame indexed
// with the DAC palette, or the text screen drawn 8x16 a cell); gives the
// file written, or none with `error` set.
std::optional<std::filesystem::path> SaveScreenshot(const machine::VirtualPc& pc,
                                                    const std::filesystem::path& directory,
                                                    std::string& error);

}  // namespace zx::window
