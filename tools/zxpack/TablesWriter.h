#pragma once

// Writes the tables as the C++ source that defines what data/IssueTables.h
// and text/ScreenFont.h declare.

#include <cstdint>
#include <string>

#include "IssueTables.h"

namespace zx::pack {

std::string TablesSource(const IssueTables& tables);

// The header that gives the reader DataAreaBase, the manifest's fixed
// length of the executable part.
std::string DataAreaBaseSource(std::uint16_t dataAreaBase);

}  // namespace zx::pack
