#pragma once

// The screenshot key's files, in the folder given (frontend::ScreenshotFolder),
// made when it is missing, under the next free screenshot name.

#include <filesystem>
#include <optional>
#include <string>

#include "machine/VirtualPc.h"

namespace zx::window {

// Writes the screen as zandrex-play's shot does (the 640x480 frame indexed
// with the DAC palette, or the text screen drawn 8x16 a cell); gives the
// file written, or none with `error` set.
std::optional<std::filesystem::path> SaveScreenshot(const machine::VirtualPc& pc,
                                                    const std::filesystem::path& directory,
                                                    std::string& error);

}  // namespace zx::window
