#pragma once

// Article text for the test ZANDREX.EXE, laid out by the issue's own
// ArticleDirectory: every page begins where the record says, lines tell
// their article, page and number, and a page with fewer than 35 lines ends
// in FFh. Page 1 of article 17 holds 40 lines, to show the 35-line limit.

#include <cstdint>
#include <string>
#include <vector>

#include "support/ProgramFileImage.h"

namespace zx::testing {

// The plain (descrambled) bytes of the article's stored span.
std::vector<std::uint8_t> TestArticleText(int article);

// The text of line `line` (from 1) of page `page` of an article, as drawn.
std::string TestArticleLine(int article, int page, int line);

// Lines on a page of the test text.
int TestArticleLines(int article, int page);

// Puts all 58 articles, scrambled, into the ArticleBlob.
void PutTestArticles(ProgramFileImage& image);

}  // namespace zx::testing
