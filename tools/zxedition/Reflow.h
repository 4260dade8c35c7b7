#pragma once

// An article page as a reader of any screen width wants it. The issue's
// writers wrapped their paragraphs by hand at the screen's 64 columns; those
// lines are joined again into one line a paragraph, which the browser wraps
// to its own width. What they broke on purpose stays broken: headings, short
// lines, list items, indented lines, and tables and listings, which are
// kept exactly as the screen draws them.

#include <vector>

#include "Edition.h"

namespace zx::edition {

struct ReadingLine {
    TextLine line;             // one screen line, or a paragraph's lines joined by spaces
    int blankLinesBefore = 0;  // the empty screen lines before it
    int hangingIndent = 0;     // the column its wrapped lines start at
    bool fixed = false;        // part of a table or a listing: never wrapped nor joined
};

std::vector<ReadingLine> ReflowPage(const TextPage& page);

}  // namespace zx::edition
