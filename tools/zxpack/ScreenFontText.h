#pragma once

// The reader's screen font as text art, issue/font/screenfont.txt as the
// build found it: carried in the packer so that a new issue gets it from an
// installed zxpack too.

#include <string_view>

namespace zx::pack {

std::string_view ScreenFontText();

}  // namespace zx::pack
