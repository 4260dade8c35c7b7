#pragma once

// A reader on the virtual PC with its main screen composed, for timing the
// operations that run on it: the state of every subsystem, owned here and
// handed to the logic by reference, as the start-up sequence leaves it.

#include <filesystem>
#include <memory>

#include "browse/BrowseState.h"
#include "browse/Session.h"
#include "data/ProgramFile.h"
#include "platform/host/VirtualPc.h"
#include "pointer/PointerState.h"
#include "screen/FrameBuffer.h"
#include "screen/Snapshot.h"
#include "text/TextState.h"

namespace zx::bench {

// A directory of its own holding a copy of the issue file, removed again at
// the end.
class IssueDirectory {
  public:
    IssueDirectory();
    ~IssueDirectory();
    IssueDirectory(const IssueDirectory&) = delete;
    IssueDirectory& operator=(const IssueDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// The built issue file the benchmarks run on.
std::filesystem::path IssueFile();

struct ComposedReader {
    explicit ComposedReader(const std::filesystem::path& directory);

    host::VirtualPc pc;
    data::ProgramFile file;
    screen::FrameBuffer frame;
    screen::ScreenSnapshot snapshot;
    text::TextState text;
    pointer::PointerState pointer;
    browse::BrowseState browse;
    browse::Session session{pc, frame, snapshot, file, text, pointer, browse};

    // Selects the contents entry of `article` and sets its page count, as
    // the browser does before it opens the article.
    void selectArticle(std::uint8_t article);

    // selectArticle, then the article read into the ReadBuffer and
    // ArticleMode and TagColouring on, as the viewer has it after opening.
    void openArticle(std::uint8_t article);
};

// The start-up sequence without the start screen and the key waits: the
// checks, the title, the main screen with watermark and caption, the
// snapshot, the palette and the mouse ranges; the browser's state for the
// first contents page; the cursor where the mouse is.
std::unique_ptr<ComposedReader> ComposeReader(const std::filesystem::path& directory);

}  // namespace zx::bench
