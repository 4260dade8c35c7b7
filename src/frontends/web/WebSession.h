#pragma once

// The reader in a browser page: the virtual PC's side of every input poll
// of the program. The page (zandrex-page.js) queues the browser's input
// events; at each poll the session takes them, hands the virtual PC what
// the input pacer lets go, and at a poll where the pacer finds the screen
// finished draws the picture on the page's canvas if it changed, so a page
// appears whole. When the program only waits, the session sleeps: through
// Asyncify its stack is put aside, the browser runs, and the next input
// event, blink of the text cursor or due timer resumes it. It also yields
// to the browser now and then while the program is busy, so the tab never
// freezes.

#include <cstdint>
#include <optional>
#include <string>

#include "frontends/shared/IdleWatch.h"
#include "frontends/shared/InputFeed.h"
#include "frontends/shared/InputPacer.h"
#include "frontends/shared/ShownPicture.h"
#include "machine/VirtualPc.h"

namespace zx::web {

// What the screen shows, as the page is told before each sleep.
enum class ScreenKind { Unknown = 0, Text = 1, Picture = 2, Panel = 3 };

class WebSession {
  public:
    explicit WebSession(machine::VirtualPc& pc) : pc_(pc) {}

    // The poll hook of the virtual PC.
    void poll(machine::PollKind kind);
    // The terminate hook: shows the last screen, gives the page the closing
    // text as the DOS prompt would show it, and ends the run for good.
    [[noreturn]] void terminated(std::uint8_t exitCode);

  private:
    void atSafePoll(machine::PollKind kind, bool busy);
    void pump();
    void sleep();
    bool deliver();
    void presentIfDue();
    void screenshot();
    void tellScreenKind();

    machine::VirtualPc& pc_;
    frontend::InputFeed feed_;
    frontend::InputPacer pacer_;
    frontend::ShownPicture picture_;

    std::uint64_t changesAtPoll_ = 0;
    std::uint64_t presentedChanges_ = ~std::uint64_t{0};
    std::optional<std::uint64_t> nextBlinkAt_;  // milliseconds
    double yieldedAt_ = 0;
    std::string shownName_;  // what the page's label says
    frontend::IdleWatch idle_;
    // The program queried the mouse since the picture last changed.
    bool mouseQueriedOnScreen_ = false;
    ScreenKind toldKind_ = ScreenKind::Unknown;
};

}  // namespace zx::web
