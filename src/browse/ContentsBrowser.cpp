#include "browse/ContentsBrowser.h"

#include "browse/ArticleViewer.h"
#include "browse/Highlight.h"
#include "browse/PollPass.h"
#include "data/IndexLookup.h"
#include "data/IssueTables.h"
#include "platform/ScanCodes.h"
#include "pointer/Buttons.h"
#include "pointer/Cursor.h"
#include "pointer/Mouse.h"
#include "text/PageCounters.h"
#include "text/TextLine.h"

namespace zx::browse {
namespace {

enum class ContentsAction { None, Leave, Open, Previous, Next };

ContentsAction ContentsKeyAction(std::uint8_t scanCode) {
    switch (scanCode) {
        case key::Esc:
            return ContentsAction::Leave;
        case key::Enter:
            return ContentsAction::Open;
        case key::Up:
        case key::Left:
            return ContentsAction::Previous;
        case key::Right:
        case key::Down:
            return ContentsAction::Next;
        default:
            return ContentsAction::None;
    }
}

ContentsAction ContentsButtonAction(std::uint8_t buttonId) {
    switch (buttonId) {
        case pointer::EnterButton:
            return ContentsAction::Open;
        case pointer::LeftArrowButton:
            return ContentsAction::Previous;
        case pointer::RightArrowButton:
            return ContentsAction::Next;
        case pointer::ExitButton:
            return ContentsAction::Leave;
        default:
            return ContentsAction::None;
    }
}

void MoveSelection(Session& s) {
    MoveHighlight(s.pc, s.state.Frame, s.state.Browse.Pages.ContentsPage,
                  s.state.Browse.PreviousEntry, s.state.Browse.SelectedEntry);
    pointer::WaitForRelease(s.pc);
}

void Next(Session& s) {
    BrowseState& b = s.state.Browse;
    if (b.SelectedEntry != b.PageEntries) {
        b.PreviousEntry = b.SelectedEntry;
        ++b.SelectedEntry;
        MoveSelection(s);
        return;
    }
    if (b.Pages.ContentsPage == b.Pages.ContentsPageCount) {
        pointer::WaitForRelease(s.pc);
        return;
    }
    TurnToNextContentsPage(b);
    ShowContentsPage(s);
}

void Previous(Session& s) {
    BrowseState& b = s.state.Browse;
    if (b.SelectedEntry != 1) {
        b.PreviousEntry = b.SelectedEntry;
        --b.SelectedEntry;
        MoveSelection(s);
        return;
    }
    if (b.Pages.ContentsPage == 1) {
        pointer::WaitForRelease(s.pc);
        return;
    }
    --b.Pages.ContentsPage;
    LoadPageRecord(b);
    b.PageTextOffset =
        static_cast<std::uint16_t>(b.PageTextOffset - data::ContentsLineLength * b.PageLines);
    b.SelectedEntry = b.PageEntries;
    b.PreviousEntry = 1;
    ShowContentsPage(s);
}

void Open(Session& s) {
    BrowseState& b = s.state.Browse;
    CountSelectedArticlePages(b);
    ArticleViewer(s);
    ShowContentsPage(s);
}

// Carries out an action; gives false for Leave.
bool ActOnContents(Session& s, ContentsAction action) {
    switch (action) {
        case ContentsAction::Leave:
            return false;
        case ContentsAction::Open:
            Open(s);
            break;
        case ContentsAction::Previous:
            Previous(s);
            break;
        case ContentsAction::Next:
            Next(s);
            break;
        case ContentsAction::None:
            break;
    }
    return true;
}

}  // namespace

void LoadPageRecord(BrowseState& b) {
    b.PageLines = data::ContentsPageLines(b.Pages.ContentsPage);
    b.PageEntries = data::ContentsPageEntries(b.Pages.ContentsPage);
}

void EnterFirstContentsPage(BrowseState& b) {
    b.Pages.ContentsPage = 1;
    b.Pages.ContentsPageCount = data::ContentsPageCount;
    LoadPageRecord(b);
    b.PageTextOffset = 0;
    b.SelectedEntry = 1;
    b.PreviousEntry = 2;
}

void TurnToNextContentsPage(BrowseState& b) {
    b.PageTextOffset =
        static_cast<std::uint16_t>(b.PageTextOffset + data::ContentsLineLength * b.PageLines);
    ++b.Pages.ContentsPage;
    LoadPageRecord(b);
    b.SelectedEntry = 1;
    b.PreviousEntry = 1;
}

void CountSelectedArticlePages(BrowseState& b) {
    const std::uint8_t article = data::ArticleNumberOf(b.Pages.ContentsPage, b.SelectedEntry);
    b.Pages.ArticlePageCount = data::ArticlePageCountOf(article);
}

void ShowContentsPage(Session& s) {
    BrowseState& b = s.state.Browse;
    s.state.Text.ArticleMode = false;
    screen::RestoreScreenSnapshot(s.pc, s.state.Frame, s.state.Snapshot);
    text::DrawPageCounters(s.pc, s.state.Frame, s.state.Text, b.Pages);
    text::TextCursor cursor{data::ContentsText, sizeof(data::ContentsText), b.PageTextOffset};
    text::DrawContentsPage(s.pc, s.state.Frame, s.state.Text, cursor, b.PageLines);
    MoveHighlight(s.pc, s.state.Frame, b.Pages.ContentsPage, b.PreviousEntry, b.SelectedEntry);
    pointer::WaitForRelease(s.pc);
    pointer::ShowCursor(s.pc, s.state.Frame, s.state.Pointer);
}

void ContentsBrowser(Session& s) {
    EnterFirstContentsPage(s.state.Browse);
    ShowContentsPage(s);

    for (;;) {
        MouseState mouse = s.pc.MouseQuery();
        if ((mouse.buttons & pointer::ClickButtons) != 0) {
            pointer::HitTest(s.state.Frame, s.state.Pointer);
            mouse = pointer::ClickFeedback(s.pc);
            const ContentsAction action = ContentsButtonAction(s.state.Pointer.ButtonId);
            if (action != ContentsAction::None) {
                if (!ActOnContents(s, action)) {
                    return;
                }
                continue;
            }
        }
        std::uint8_t scanCode = 0;
        if (MoveCursorOrReadKey(s, mouse, scanCode) &&
            !ActOnContents(s, ContentsKeyAction(scanCode))) {
            return;
        }
    }
}

}  // namespace zx::browse
