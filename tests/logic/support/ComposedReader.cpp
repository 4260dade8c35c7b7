#include "support/ComposedReader.h"

#include <stdexcept>
#include <utility>

#include "data/IndexLookup.h"
#include "data/IssueTables.h"
#include "pointer/Mouse.h"
#include "screen/Palette.h"
#include "screen/Picture.h"
#include "screen/VideoMode.h"
#include "text/PageCounters.h"

namespace zx::testing {

ComposedReader::ComposedReader(machine::VirtualPcOptions options) : pc(std::move(options)) {}

void ComposedReader::selectArticle(std::uint8_t article) {
    std::uint8_t page = 1;
    while (page < data::ContentsPages &&
           data::EntriesBefore(static_cast<std::uint8_t>(page + 1)) < article) {
        ++page;
    }
    browse.Pages.ContentsPage = page;
    browse.Pages.ContentsPageCount = data::ContentsPageCount;
    browse.PageLines = data::ContentsPageLines(page);
    browse.PageEntries = data::ContentsPageEntries(page);
    browse.PageTextOffset = data::ContentsPageTextOffset(page);
    browse.SelectedEntry = static_cast<std::uint8_t>(article - data::EntriesBefore(page));
    browse.PreviousEntry = browse.SelectedEntry;
    browse.Pages.ArticlePage = 1;
    browse.Pages.ArticlePageCount = data::ArticlePageCountOf(article);
}

void ComposedReader::openArticle(std::uint8_t article) {
    selectArticle(article);
    text.TagColouring = true;
    text.ArticleMode = true;
    data::SeekArticleBlob(pc, file);
    data::SeekForward(pc, file, data::ArticleOffsetOf(article));
    data::FillReadBuffer(pc, file);
}

std::unique_ptr<ComposedReader> ComposeReader(machine::VirtualPcOptions options) {
    auto reader = std::make_unique<ComposedReader>(std::move(options));
    ComposedReader& r = *reader;
    if (!pointer::DetectMouse(r.pc) || !screen::DetectXms(r.pc, r.snapshot)) {
        throw std::runtime_error("the virtual PC lacks a mouse or XMS driver");
    }
    screen::QueryModeInfo(r.pc, r.frame);
    if (!data::OpenProgramFile(r.pc, r.file)) {
        throw std::runtime_error("no issue file to compose the main screen from");
    }
    screen::EnterGraphicsMode(r.pc, r.frame);
    screen::ShowPicture(r.pc, r.frame, r.file, screen::TitlePicture);
    r.frame.KeepPaletteDark = true;
    screen::ShowPicture(r.pc, r.frame, r.file, screen::MainPicture);
    r.frame.KeepPaletteDark = false;
    screen::DrawWatermark(r.pc, r.frame, r.file);
    text::DrawCaption(r.pc, r.frame, r.text);
    screen::SaveScreenSnapshot(r.pc, r.frame, r.snapshot);
    screen::ApplyPalette(r.pc, r.frame);
    pointer::ConfineMouse(r.pc);

    r.browse.Pages.ContentsPage = 1;
    r.browse.Pages.ContentsPageCount = data::ContentsPageCount;
    r.browse.PageLines = data::ContentsPageLines(1);
    r.browse.PageEntries = data::ContentsPageEntries(1);
    r.browse.PageTextOffset = 0;
    r.browse.SelectedEntry = 1;
    r.browse.PreviousEntry = 2;
    r.pointer.CursorPosition = screen::Point{r.pc.mouseX(), r.pc.mouseY()};
    return reader;
}

}  // namespace zx::testing
