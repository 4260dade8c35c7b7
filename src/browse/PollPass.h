#pragma once

// The part of a polling pass that both browsing loops share, once the mouse
// buttons have had their turn: a moved mouse takes the cursor along and ends
// the pass; otherwise a waiting key is read. So a waiting key is only taken
// in a pass in which the mouse rests.

#include "browse/Session.h"

namespace zx::browse {

// Gives true with the key's scan code when a key was read.
bool MoveCursorOrReadKey(Session& session, const MouseState& mouse, std::uint8_t& scanCode);

}  // namespace zx::browse
