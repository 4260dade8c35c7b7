#pragma once

// Takes an issue file apart: the five PCX files as they stand in the
// DataArea, and the articles descrambled, byte for byte.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "DataAreaPlan.h"
#include "Diagnostics.h"
#include "Manifest.h"

namespace zx::pack {

// Writes DIR/title.pcx ... DIR/farewell2.pcx and DIR/article-01.bin ...,
// all of them or none (files::WriteFolder: DIR may be new, empty, or hold
// an earlier extract). `plan` places the parts in the DataArea.
bool ExtractIssue(const std::vector<std::uint8_t>& file, const Manifest& manifest,
                  const DataAreaPlan& plan, const std::filesystem::path& dir,
                  Diagnostics& diagnostics);

}  // namespace zx::pack
