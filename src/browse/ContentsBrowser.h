#pragma once

// The contents browser, the reader's main loop: contents pages with the
// selected entry marked, moved through by keys and the panel's buttons.

#include "browse/Session.h"

namespace zx::browse {

// Starts on contents page 1 with entry 1 selected; returns when the reader
// leaves (Esc or the EXIT button).
void ContentsBrowser(Session& session);

// The full redraw of the ContentsPage, ending with the cursor shown.
void ShowContentsPage(Session& session);

}  // namespace zx::browse
