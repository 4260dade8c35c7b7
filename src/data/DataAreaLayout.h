#pragma once

// The DataArea's layout: its size and the offsets of its parts, the same
// whatever the length of the executable part before it. The packer works
// them out from the sources (generated/IssueLayout.h) before the
// program that reads them is compiled; the frame every issue shares is in
// DataAreaFormat.h.

#include "data/DataAreaFormat.h"
#include "generated/IssueLayout.h"
