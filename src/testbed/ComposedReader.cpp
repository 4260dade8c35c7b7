#include "testbed/ComposedReader.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "app/Reader.h"
#include "browse/ArticleViewer.h"
#include "browse/ContentsBrowser.h"
#include "data/IndexLookup.h"

namespace zx::testing {

ComposedReader::ComposedReader(machine::VirtualPcOptions options) : pc(std::move(options)) {}

void ComposedReader::selectArticle(std::uint8_t article) {
    browse::EnterFirstContentsPage(browse);
    while (browse.Pages.ContentsPage < browse.Pages.ContentsPageCount &&
           data::EntriesBefore(static_cast<std::uint8_t>(browse.Pages.ContentsPage + 1)) <
               article) {
        browse::TurnToNextContentsPage(browse);
    }
    browse.SelectedEntry =
        static_cast<std::uint8_t>(article - data::EntriesBefore(browse.Pages.ContentsPage));
    browse.PreviousEntry = browse.SelectedEntry;
    browse::CountSelectedArticlePages(browse);
    browse.Pages.ArticlePage = 1;
}

void ComposedReader::openArticle(std::uint8_t article) {
    selectArticle(article);
    browse::EnterArticleMode(session);
    if (!browse::LoadArticle(session)) {
        throw std::runtime_error("article " + std::to_string(article) + " cannot be read");
    }
}

std::unique_ptr<ComposedReader> ComposeReader(machine::VirtualPcOptions options) {
    auto reader = std::make_unique<ComposedReader>(std::move(options));
    ComposedReader& r = *reader;
    try {
        app::RunStartUpChecks(r.pc, r.state);
    } catch (const machine::ProgramTerminated&) {
        throw std::runtime_error("the start-up checks ended the program: " + r.pc.text().utf8());
    }
    app::ShowTitle(r.pc, r.state);
    app::ComposeMainScreen(r.pc, r.state);
    browse::EnterFirstContentsPage(r.browse);
    return reader;
}

}  // namespace zx::testing
