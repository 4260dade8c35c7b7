#pragma once

// The contents browser, the reader's main loop: contents pages with the
// selected entry marked, moved through by keys and the panel's buttons.

#include "browse/Session.h"

namespace zx::browse {

// Starts on contents page 1 with entry 1 selected; returns when the reader
// leaves (Esc or the EXIT button).
void ContentsBrowser(Session& session);

// The browser's state steps, which draw nothing (a harness puts the
// browser's state together with them as the browser does):
//
// The PageLines and PageEntries of the ContentsPage.
void LoadPageRecord(BrowseState& browse);

// Contents page 1 with entry 1 selected, as the browser starts.
void EnterFirstContentsPage(BrowseState& browse);

// The next contents page with its first entry selected; the ContentsPage
// must not be the last.
void TurnToNextContentsPage(BrowseState& browse);

// The ArticlePageCount of the selected entry's article, set before the
// viewer opens it.
void CountSelectedArticlePages(BrowseState& browse);

// The full redraw of the ContentsPage, ending with the cursor shown.
void ShowContentsPage(Session& session);

}  // namespace zx::browse
