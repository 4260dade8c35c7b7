#pragma once

// The reader's state, owned by the caller, with the main screen composed on
// the virtual PC as the start-up sequence leaves it, so a test or a
// benchmark can run single operations or the browsing loops themselves and
// look at the state they work on at any poll.

#include <cstdint>
#include <memory>

#include "browse/BrowseState.h"
#include "browse/Session.h"
#include "data/ProgramFile.h"
#include "machine/VirtualPc.h"
#include "pointer/PointerState.h"
#include "screen/FrameBuffer.h"
#include "screen/Snapshot.h"
#include "text/TextState.h"

namespace zx::testing {

struct ComposedReader {
    explicit ComposedReader(machine::VirtualPcOptions options);

    machine::VirtualPc pc;
    data::ProgramFile file;
    screen::FrameBuffer frame;
    screen::ScreenSnapshot snapshot;
    text::TextState text;
    pointer::PointerState pointer;
    browse::BrowseState browse;
    browse::Session session{pc, frame, snapshot, file, text, pointer, browse};

    // Selects the contents entry of `article` (as the only marked one once
    // the page is drawn) and sets its page count, as the browser does before
    // it opens the article. Draws nothing.
    void selectArticle(std::uint8_t article);

    // selectArticle, then the article read into the ReadBuffer and
    // ArticleMode and TagColouring on, as the viewer has it after opening.
    void openArticle(std::uint8_t article);
};

// The start-up sequence without the start screen and the key waits: the
// checks, the title, the main screen with watermark and caption, the
// snapshot, the palette and the mouse ranges; the browser's state for the
// first contents page; the cursor where the mouse is. The options'
// directory must hold the issue file.
std::unique_ptr<ComposedReader> ComposeReader(machine::VirtualPcOptions options);

}  // namespace zx::testing
