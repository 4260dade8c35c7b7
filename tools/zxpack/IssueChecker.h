#pragma once

// Reads an issue file back and checks it against the tables and the
// manifest: the executable part, the pictures' slots, headers, encodings and
// rules, and each article's offset, page boundaries, lines and FFh ends.

#include <cstdint>
#include <vector>

#include "Diagnostics.h"
#include "IssueTables.h"
#include "Manifest.h"

namespace zx::pack {

bool CheckIssueFile(const std::vector<std::uint8_t>& file, const Manifest& manifest,
                    const IssueTables& tables, Diagnostics& diagnostics);

}  // namespace zx::pack
