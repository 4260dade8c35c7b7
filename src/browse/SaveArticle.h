#pragma once

// Saving the open article as CIKK_0nn.ZX1 in the current directory: its
// bytes exactly as they are after descrambling, control codes and all.

#include "browse/Session.h"

namespace zx::browse {

// Descrambles the article's save length in the ReadBuffer, writes it, and
// scrambles it back whatever happened. Shows nothing. The bytes go to
// CIKK_0nn.$$$ first; only once it is written whole and closed does it
// replace CIKK_0nn.ZX1 (delete, then rename), so a save that fails leaves
// the earlier save of the article as it was, and no half file.
void SaveArticle(Session& session);

}  // namespace zx::browse
