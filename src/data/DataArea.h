#pragma once

// Where the bulky data sits in ZANDREX.EXE: the DataArea appended
// behind the executable part, at fixed offsets.

#include "data/DataAreaLayout.h"

// File offset of the DataArea: the length of the executable part, a fixed
// build constant that the packer generates from the manifest
// (zx::data::DataAreaBase, 16 bits).
#include "generated/DataAreaBase.h"
