#pragma once

// What the reader's screen shows, in a few words, for a text alternative
// (the page's canvas label): the start screen, the title, a contents page,
// an article page, a farewell picture, or the words of any other text
// screen. Worked out from what the virtual PC shows and read, never from
// the program's own state: the video mode and the text cells, the part of
// the issue file read last (which picture, which article), the page
// counter's digits in the frame and the contents' selection band.

#include <string>

#include "machine/VirtualPc.h"

namespace zx::frontend {

std::string ScreenName(const machine::VirtualPc& pc);

}  // namespace zx::frontend
