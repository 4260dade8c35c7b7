#pragma once

// The article viewer: the selected entry's article, read once into the
// ReadBuffer and drawn page by page from it, descrambled as it is drawn.

#include "browse/Session.h"

namespace zx::browse {

inline constexpr std::uint8_t LinesPerPage = 35;

// Runs until the reader leaves; ArticleMode is off again on return, and
// TagColouring still on. ContentsPage, SelectedEntry and ArticlePageCount
// must be set. An article that can't be read is not shown: the viewer
// returns at once and the contents page is drawn again.
void ArticleViewer(Session& session);

// The viewer's opening steps, which draw nothing:
//
// Page 1, ArticleMode and TagColouring on.
void EnterArticleMode(Session& session);

// Reads the selected entry's article into the ReadBuffer: its first 35,000
// bytes (fewer near the end of the file). Gives false when a seek or the
// read fails, or fewer bytes arrive than the article's place in the
// ArticleBlob promises, so nothing stale is drawn.
bool LoadArticle(Session& session);

// Draws page ArticlePage of the open article on a fresh copy of the main
// screen, then shows the cursor.
void ShowArticlePage(Session& session);

}  // namespace zx::browse
