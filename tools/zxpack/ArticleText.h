#pragma once

// Article sources (issue/articles/NN.txt) read into pages of encoded lines:
// the colour markup becomes its one-byte codes and every character its font
// code. Laying the pages out to their stored lengths is ArticleLayout's job.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Diagnostics.h"

namespace zx::pack {

inline constexpr int LineWidth = 64;  // characters a text line holds on screen
inline constexpr int PageLines = 35;  // lines the viewer draws of a page

struct ArticleLine {
    std::vector<std::uint8_t> bytes;  // font and colour codes, without the line end
    int width = 0;                    // characters on screen (colour codes take no room)
    int sourceLine = 0;               // 1-based line in the source file
};

struct ArticlePage {
    std::vector<ArticleLine> lines;
    int sourceLine = 0;  // where the page starts in the source file
};

struct ArticleSource {
    std::vector<ArticlePage> pages;
    std::string fileName;  // names the source in messages; empty for a stand-in
};

// The colour code for a markup name ("cyan" -> 0Fh), or 0 if there is none.
std::uint8_t ColourCodeFor(std::string_view name);

// Reads one article source. `fileName` names it in messages and `article` is
// its number. Reports every bad line; returns false if there was any.
bool ParseArticle(std::string_view text, const std::string& fileName, int article,
                  ArticleSource& out, Diagnostics& diagnostics);

// The stand-in for a missing article: `pages` pages of one empty line each.
ArticleSource BlankArticle(int pages);

}  // namespace zx::pack
