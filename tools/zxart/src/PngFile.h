#pragma once

#include <string>

#include "Canvas.h"

namespace zxart {

// Writes the canvas as an 8-bit palette PNG with all 256 palette entries.
// Returns false (after printing why) if the file cannot be written.
bool WritePng(const Canvas& canvas, const std::string& path);

}  // namespace zxart
