#pragma once

// The HTML edition: a contents page (index.html) with the title picture and
// a list of links, one page per article (cikk-NN.html) whose pages are
// sections of its text in the reader's colours, its paragraphs wrapping to
// the window, and the style (EditionStyle.h). HTML5, lang="hu", read in
// order: headings, lists, text.

#include <string>
#include <utility>
#include <vector>

#include "Edition.h"
#include "EditionStyle.h"

namespace zx::edition {

inline constexpr const char TitlePictureName[] = "title.png";

// An article's page name: "cikk-07.html".
std::string ArticlePageName(int article);

// The text files of the edition, name and content; the title picture, where
// the edition has one, is the caller's to write as TitlePictureName.
std::vector<std::pair<std::string, std::string>> HtmlEdition(const Edition& edition);

}  // namespace zx::edition
