#pragma once

// The control panel's caption and its page counter, "01/03" style: the
// caption and the slash once, into the composed main screen; the digits
// after every restore of it.

#include <cstdint>

#include "platform/Platform.h"
#include "screen/FrameBuffer.h"
#include "text/TextState.h"

namespace zx::text {

// The numbers the counter shows: the contents pair while ArticleMode is off,
// the article pair while it is on.
struct PageNumbers {
    std::uint8_t ContentsPage = 1;
    std::uint8_t ContentsPageCount = 0;
    std::uint8_t ArticlePage = 1;
    std::uint8_t ArticlePageCount = 0;
};

struct TwoDigits {
    char tens;
    char ones;
};

// The caption at (7, 14) in caption mode, and the counter's slash.
void DrawCaption(Platform& pc, screen::FrameBuffer& frame, TextState& text);

// The current page and the number of pages, two digits each, in slot 4.
void DrawPageCounters(Platform& pc, screen::FrameBuffer& frame, TextState& text,
                      const PageNumbers& pages);

// The tens and ones digits of a value; values of 100 and above show their
// tens from ":" on, as the digit count runs past "9".
TwoDigits ToTwoDigits(std::uint8_t value);

}  // namespace zx::text
