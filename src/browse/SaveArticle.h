#pragma once

// Saving the open article as CIKK_0nn.ZX1 in the current directory: its
// bytes exactly as they are after descrambling, control codes and all.

#include "browse/Session.h"

namespace zx::browse {

// Descrambles the article's save length in the ReadBuffer, writes it, and
// scrambles it back whatever happened. Shows nothing. The bytes go to
// CIKK_0nn.$$$ first; only once the file's own length (a seek from its end)
// says it holds them all, and it is closed, does it replace CIKK_0nn.ZX1.
// The earlier save is renamed aside to CIKK_0nn.BAK, the new file renamed
// into place, and only then is the earlier one deleted; if the new file
// cannot take the name, the earlier save is renamed back. A save that fails
// leaves the earlier save of the article whole under its own name, and no
// half file.
void SaveArticle(Session& session);

}  // namespace zx::browse
