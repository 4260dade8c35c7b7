#pragma once

// Reading the reader's screens back: the page counter, the highlight bands
// and the text lines of the window.

#include <cstdint>
#include <string>

#include "machine/VirtualPc.h"

namespace zx::testing {

// Whether the counter shows `shown` ("01/03"): every ink pixel of each digit
// in FBh, and no other pixel of its cell in FBh.
bool CounterShows(const machine::VirtualPc& pc, const std::string& shown);

enum class Band { Marked, Unmarked, Mixed };

// The state of the band of an entry of a contents page, columns 111 to 628.
Band BandOf(const machine::VirtualPc& pc, int contentsPage, int entry);

// The contents entry that is marked on the screen, or 0 when none or more
// than one is; every other band must be unmarked.
int MarkedEntry(const machine::VirtualPc& pc, int contentsPage);

// Whether the line at text-window row `row` (from 0, cells at 14 + 13 row)
// shows `text` from x 113, ink of any colour, over a window without text.
bool ArticleLineShows(const machine::VirtualPc& pc, int row, const std::string& text);

// Whether any pixel of the text window's row of cells holds text colours.
bool ArticleRowEmpty(const machine::VirtualPc& pc, int row);

}  // namespace zx::testing
