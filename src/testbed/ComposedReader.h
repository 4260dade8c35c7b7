#pragma once

// The reader's state, owned by the caller, with the main screen composed on
// the virtual PC as the start-up sequence leaves it, so a test or a
// benchmark can run single operations or the browsing loops themselves and
// look at the state they work on at any poll. It is put together by the
// reader's own start-up, browser and viewer steps, so it cannot drift from
// what the program does.

#include <cstdint>
#include <memory>

#include "browse/ReaderState.h"
#include "browse/Session.h"
#include "machine/VirtualPc.h"

namespace zx::testing {

struct ComposedReader {
    explicit ComposedReader(machine::VirtualPcOptions options);

    ComposedReader(const ComposedReader&) = delete;
    ComposedReader& operator=(const ComposedReader&) = delete;

    machine::VirtualPc pc;
    browse::ReaderState state;
    // The parts of the state by the names the tests use.
    data::ProgramFile& file = state.File;
    screen::FrameBuffer& frame = state.Frame;
    screen::ScreenSnapshot& snapshot = state.Snapshot;
    text::TextState& text = state.Text;
    pointer::PointerState& pointer = state.Pointer;
    browse::BrowseState& browse = state.Browse;
    browse::Session session{pc, state};

    // Selects the contents entry of `article` (as the only marked one once
    // the page is drawn) on its contents page, reached from the first one
    // by the browser's page turns, and sets its page count, as the browser
    // does before it opens the article. Draws nothing.
    void selectArticle(std::uint8_t article);

    // selectArticle, then the viewer's opening: ArticleMode and
    // TagColouring on, page 1, the article read into the ReadBuffer. Throws
    // std::runtime_error if the article cannot be read.
    void openArticle(std::uint8_t article);
};

// The start-up sequence without the start screen and the key waits: the
// reader's checks, its title, its main screen (watermark, caption, snapshot,
// palette, mouse ranges); then the browser's state for the first contents
// page. A failed check throws std::runtime_error with the message the
// reader printed; the options' directory must hold the issue file.
std::unique_ptr<ComposedReader> ComposeReader(machine::VirtualPcOptions options);

}  // namespace zx::testing
