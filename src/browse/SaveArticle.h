#pragma once

// Saving the open article as CIKK_0nn.ZX1 in the current directory: its
// bytes exactly as they are after descrambling, control codes and all.

#include "browse/Session.h"

namespace zx::browse {

// Descrambles the article's save length in the ReadBuffer, writes it, and
// scrambles it back whatever happened. Shows nothing. A file that could not
// be written whole is removed rather than left looking complete.
void SaveArticle(Session& session);

}  // namespace zx::browse
