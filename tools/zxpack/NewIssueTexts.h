#pragma once

// The text files of a new issue: a contents page and two short articles that
// explain the markup, the credits, the closing text, the manifest and a
// README of the folder's files. All of them keep the packer's rules.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "Manifest.h"

namespace zx::pack {

// The articles' texts, article 1 first; NewContentsText lists them.
std::vector<std::string> NewArticleTexts();
std::string NewContentsText();
// The contents page's line kinds as the manifest writes them, one letter a
// line of NewContentsText, and the page's entries.
inline constexpr std::string_view NewContentsLayout = "hese";
inline constexpr int NewContentsEntries =
    static_cast<int>(std::ranges::count(NewContentsLayout, 'e'));

std::string NewCreditsText();
std::string NewClosingText(std::string_view title);

// The manifest, with the title, the program's file name, and a line for each
// of the `articles` articles, whose pages and lengths follow from their texts.
std::string NewManifestText(std::string_view title, std::string_view programFile, int articles);

std::string NewReadmeText(std::string_view title);

}  // namespace zx::pack
