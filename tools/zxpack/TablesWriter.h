#pragma once

// Writes the tables as the C++ source that defines what data/IssueTables.h
// and text/ScreenFont.h declare.

#include <string>

#include "IssueTables.h"

namespace zx::pack {

std::string TablesSource(const IssueTables& tables);

}  // namespace zx::pack
