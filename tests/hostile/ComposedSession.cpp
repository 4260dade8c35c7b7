#include "ComposedSession.h"

#include <stdexcept>

#include "browse/ContentsBrowser.h"
#include "data/IndexLookup.h"
#include "data/IssueTables.h"
#include "pointer/Mouse.h"
#include "screen/Palette.h"
#include "screen/Picture.h"
#include "screen/VideoMode.h"
#include "text/PageCounters.h"

namespace zx::testing {

ComposedSession::ComposedSession(host::VirtualPcOptions options) : pc(std::move(options)) {}

void ComposedSession::selectArticle(std::uint8_t article) {
    std::uint8_t page = 1;
    while (page < data::ContentsPages && data::EntriesBefore(page + 1) < article) {
        ++page;
    }
    browse.Pages.ContentsPage = page;
    browse.Pages.ContentsPageCount = data::ContentsPageCount;
    browse.PageLines = data::ContentsPageLines(page);
    browse.PageEntries = data::ContentsPageEntries(page);
    browse.PageTextOffset = data::ContentsPageTextOffset(page);
    browse.SelectedEntry = static_cast<std::uint8_t>(article - data::EntriesBefore(page));
    browse.PreviousEntry = browse.SelectedEntry;
    browse::ShowContentsPage(session);
    browse.Pages.ArticlePageCount = data::ArticlePageCountOf(article);
}

std::unique_ptr<ComposedSession> ComposeSession(host::VirtualPcOptions options) {
    auto composed = std::make_unique<ComposedSession>(std::move(options));
    ComposedSession& c = *composed;
    if (!pointer::DetectMouse(c.pc) || !screen::DetectXms(c.pc, c.snapshot)) {
        throw std::runtime_error("the virtual PC lacks a mouse or XMS driver");
    }
    screen::QueryModeInfo(c.pc, c.frame);
    if (!data::OpenProgramFile(c.pc, c.file)) {
        throw std::runtime_error("no issue file to compose the main screen from");
    }
    screen::EnterGraphicsMode(c.pc, c.frame);
    screen::ShowPicture(c.pc, c.frame, c.file, screen::TitlePicture);
    c.frame.KeepPaletteDark = true;
    screen::ShowPicture(c.pc, c.frame, c.file, screen::MainPicture);
    c.frame.KeepPaletteDark = false;
    screen::DrawWatermark(c.pc, c.frame, c.file);
    text::DrawCaption(c.pc, c.frame, c.text);
    screen::SaveScreenSnapshot(c.pc, c.frame, c.snapshot);
    screen::ApplyPalette(c.pc, c.frame);
    pointer::ConfineMouse(c.pc);
    c.pointer.CursorPosition = screen::Point{c.pc.mouseX(), c.pc.mouseY()};
    return composed;
}

}  // namespace zx::testing
