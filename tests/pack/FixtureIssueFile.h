#pragma once

// The issue file of a fixture's build: a tiny DOS program (exit with code 0)
// as the executable part, padded to the manifest's base, then the built
// DataArea.

#include <cstdint>
#include <vector>

#include "IssueBuild.h"

namespace zx::pack {

std::vector<std::uint8_t> FixtureIssueFile(const IssueBuild& build);

}  // namespace zx::pack
