#pragma once

// The plain-text edition: one UTF-8 file, colours dropped, LF line ends, and
// every page introduced by a marked line that names it, so that the pages
// stay apart on any device and in any viewer.

#include <string>

#include "Edition.h"

namespace zx::edition {

// "---- 17. cikk, 2/5. oldal ----" and the like: the line before a page.
std::string PageMarker(const std::string& what, std::size_t page, std::size_t pages);

std::string TextEdition(const Edition& edition);

}  // namespace zx::edition
