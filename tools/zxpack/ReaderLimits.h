#pragma once

// The counts the reader's screens and tables can hold, which an issue's
// sources must keep to.

#include "data/IndexFormat.h"

namespace zx::pack {

// A save file is named by the article's number in two digits.
inline constexpr int MaxArticles = 99;
inline constexpr const char* MaxArticlesReason =
    "a save file is named by the article's number in two digits";

// The directory's 26 page-length slots place the starts of pages 2 to 27.
inline constexpr int MaxArticlePages = data::PageLengthSlots + 1;
static_assert(data::PageLengthSlots == 26, "the reason below names the slots' count");
inline constexpr const char* MaxArticlePagesReason =
    "its record's 26 page lengths place the pages after the first";

// Contents lines start at y 25, 13 rows apart, 16 rows tall: the 34th ends
// at row 469, a 35th would run past the text window's bottom at 474.
inline constexpr int ContentsPageLines = 34;

}  // namespace zx::pack
