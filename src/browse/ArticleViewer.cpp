#include "browse/ArticleViewer.h"

#include "browse/PollPass.h"
#include "browse/SaveArticle.h"
#include "data/DataArea.h"
#include "data/IndexLookup.h"
#include "platform/ScanCodes.h"
#include "pointer/Buttons.h"
#include "pointer/Cursor.h"
#include "pointer/Mouse.h"
#include "text/PageCounters.h"
#include "text/TextLine.h"

namespace zx::browse {
namespace {

constexpr screen::Point ArticleOrigin{113, 14};

std::uint8_t OpenArticle(const BrowseState& b) {
    return data::ArticleNumberOf(b.Pages.ContentsPage, b.SelectedEntry);
}

void RedrawCursorInPlace(Session& s) {
    pointer::EraseCursor(s.pc, s.state.Frame, s.state.Pointer);
    pointer::ShowCursor(s.pc, s.state.Frame, s.state.Pointer);
}

void ShowPage(Session& s, std::uint8_t page) {
    s.state.Browse.Pages.ArticlePage = page;
    ShowArticlePage(s);
}

// Down key and right arrow: the next page, if there is one.
void PageForward(Session& s) {
    const text::PageNumbers& p = s.state.Browse.Pages;
    if (p.ArticlePage == p.ArticlePageCount) {
        pointer::WaitForRelease(s.pc);
        RedrawCursorInPlace(s);
        return;
    }
    ShowPage(s, static_cast<std::uint8_t>(p.ArticlePage + 1));
}

// Up key and left arrow: the page before, if there is one.
void PageBack(Session& s) {
    const text::PageNumbers& p = s.state.Browse.Pages;
    if (p.ArticlePage == 1) {
        pointer::WaitForRelease(s.pc);
        RedrawCursorInPlace(s);
        return;
    }
    ShowPage(s, static_cast<std::uint8_t>(p.ArticlePage - 1));
}

// Home and End: straight to the first or the last page.
void JumpTo(Session& s, std::uint8_t page) {
    if (s.state.Browse.Pages.ArticlePage == page) {
        RedrawCursorInPlace(s);
        return;
    }
    pointer::EraseCursor(s.pc, s.state.Frame, s.state.Pointer);
    ShowPage(s, page);
}

void Save(Session& s) {
    SaveArticle(s);
    pointer::WaitForRelease(s.pc);
    RedrawCursorInPlace(s);
}

// Nothing: a button that is none of the viewer's. Ignore: a key that is
// none of the viewer's, which still waits for the buttons' release.
enum class ArticleAction { None, Ignore, Leave, Forward, Back, First, Last, Save };

ArticleAction ArticleKeyAction(std::uint8_t scanCode) {
    switch (scanCode) {
        case key::Down:
            return ArticleAction::Forward;
        case key::Up:
            return ArticleAction::Back;
        case key::Home:
            return ArticleAction::First;
        case key::End:
            return ArticleAction::Last;
        case key::S:
            return ArticleAction::Save;
        case key::Esc:
            return ArticleAction::Leave;
        default:
            return ArticleAction::Ignore;
    }
}

ArticleAction ArticleButtonAction(std::uint8_t buttonId) {
    switch (buttonId) {
        case pointer::RightArrowButton:
            return ArticleAction::Forward;
        case pointer::LeftArrowButton:
            return ArticleAction::Back;
        case pointer::SaveButton:
            return ArticleAction::Save;
        case pointer::ExitButton:
            return ArticleAction::Leave;
        default:
            return ArticleAction::None;
    }
}

// Carries out an action; gives false for Leave.
bool ActOnArticle(Session& s, ArticleAction action) {
    switch (action) {
        case ArticleAction::Leave:
            return false;
        case ArticleAction::Forward:
            PageForward(s);
            break;
        case ArticleAction::Back:
            PageBack(s);
            break;
        case ArticleAction::First:
            JumpTo(s, 1);
            break;
        case ArticleAction::Last:
            JumpTo(s, s.state.Browse.Pages.ArticlePageCount);
            break;
        case ArticleAction::Save:
            Save(s);
            break;
        case ArticleAction::Ignore:
            pointer::WaitForRelease(s.pc);
            RedrawCursorInPlace(s);
            break;
        case ArticleAction::None:
            break;
    }
    return true;
}

void InputLoop(Session& s) {
    for (;;) {
        MouseState mouse = s.pc.MouseQuery();
        if ((mouse.buttons & MouseRightButton) != 0) {
            return;
        }
        if ((mouse.buttons & MouseLeftButton) != 0) {
            mouse = pointer::ClickFeedback(s.pc);
            pointer::HitTest(s.state.Frame, s.state.Pointer);
            const ArticleAction action = ArticleButtonAction(s.state.Pointer.ButtonId);
            if (action != ArticleAction::None) {
                if (!ActOnArticle(s, action)) {
                    return;
                }
                continue;
            }
        }
        std::uint8_t scanCode = 0;
        if (MoveCursorOrReadKey(s, mouse, scanCode) &&
            !ActOnArticle(s, ArticleKeyAction(scanCode))) {
            return;
        }
    }
}

}  // namespace

void EnterArticleMode(Session& s) {
    s.state.Browse.Pages.ArticlePage = 1;
    s.state.Text.TagColouring = true;
    s.state.Text.ArticleMode = true;
}

bool LoadArticle(Session& s) {
    const std::uint32_t offset = data::ArticleOffsetOf(OpenArticle(s.state.Browse));
    if (offset >= data::ArticleBlobSize) {
        return false;
    }
    const std::uint32_t available = data::ArticleBlobSize - offset;
    const std::uint16_t expected = available < data::ReadBufferSize
                                       ? static_cast<std::uint16_t>(available)
                                       : data::ReadBufferSize;
    if (data::SeekArticleBlob(s.pc, s.state.File).carry ||
        data::SeekForward(s.pc, s.state.File, offset).carry) {
        return false;
    }
    const DosResult read = data::FillReadBuffer(s.pc, s.state.File);
    return !read.carry && read.ax >= expected;
}

void ShowArticlePage(Session& s) {
    screen::RestoreScreenSnapshot(s.pc, s.state.Frame, s.state.Snapshot);
    text::DrawPageCounters(s.pc, s.state.Frame, s.state.Text, s.state.Browse.Pages);
    s.state.Text.EndOfText = false;
    const std::uint16_t start =
        data::ArticlePageStart(OpenArticle(s.state.Browse), s.state.Browse.Pages.ArticlePage);
    text::TextCursor cursor{s.state.File.ReadBuffer, data::ReadBufferSize, start};
    s.state.Frame.Pen = ArticleOrigin;
    s.state.Text.CurrentColour = text::ColourTable[text::NormalTextSlot];
    for (std::uint8_t line = 0; line < LinesPerPage && !s.state.Text.EndOfText; ++line) {
        text::DrawTextLine(s.pc, s.state.Frame, s.state.Text, cursor);
    }
    pointer::WaitForRelease(s.pc);
    pointer::ShowCursor(s.pc, s.state.Frame, s.state.Pointer);
}

void ArticleViewer(Session& s) {
    EnterArticleMode(s);
    pointer::EraseCursor(s.pc, s.state.Frame, s.state.Pointer);
    if (LoadArticle(s)) {
        ShowArticlePage(s);
        InputLoop(s);
    }
    s.state.Text.ArticleMode = false;
}

}  // namespace zx::browse
