#include "ComposedReader.h"

#include <cstdlib>
#include <random>
#include <stdexcept>
#include <string>

#include "data/DataArea.h"
#include "data/IndexLookup.h"
#include "data/IssueTables.h"
#include "pointer/Mouse.h"
#include "screen/Palette.h"
#include "screen/Picture.h"
#include "screen/VideoMode.h"
#include "text/PageCounters.h"

namespace zx::bench {

IssueDirectory::IssueDirectory() {
    std::random_device seed;
    const auto base = std::filesystem::temp_directory_path();
    for (;;) {
        path_ = base / ("zx-bench-" + std::to_string(seed()));
        if (std::filesystem::create_directory(path_)) {
            break;
        }
    }
    std::filesystem::copy_file(IssueFile(), path_ / data::ProgramFileName);
}

IssueDirectory::~IssueDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path IssueFile() {
    if (const char* override = std::getenv("ZX_ISSUE_FILE")) {
        return override;
    }
    return ZX_ISSUE_FILE;
}

ComposedReader::ComposedReader(const std::filesystem::path& directory)
    : pc(host::VirtualPcOptions{.directory = directory}) {}

void ComposedReader::selectArticle(std::uint8_t article) {
    browse.Pages.ContentsPage = 1;
    while (browse.Pages.ContentsPage < data::ContentsPages &&
           data::EntriesBefore(static_cast<std::uint8_t>(browse.Pages.ContentsPage + 1)) <
               article) {
        ++browse.Pages.ContentsPage;
    }
    browse.PageLines = data::ContentsPageLines(browse.Pages.ContentsPage);
    browse.PageEntries = data::ContentsPageEntries(browse.Pages.ContentsPage);
    browse.PageTextOffset = data::ContentsPageTextOffset(browse.Pages.ContentsPage);
    browse.SelectedEntry =
        static_cast<std::uint8_t>(article - data::EntriesBefore(browse.Pages.ContentsPage));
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

std::unique_ptr<ComposedReader> ComposeReader(const std::filesystem::path& directory) {
    auto reader = std::make_unique<ComposedReader>(directory);
    ComposedReader& r = *reader;
    if (!pointer::DetectMouse(r.pc) || !screen::DetectXms(r.pc, r.snapshot)) {
        throw std::runtime_error("the virtual PC lacks a mouse or XMS driver");
    }
    screen::QueryModeInfo(r.pc, r.frame);
    if (!data::OpenProgramFile(r.pc, r.file)) {
        throw std::runtime_error("can't open " + IssueFile().string());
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

}  // namespace zx::bench
