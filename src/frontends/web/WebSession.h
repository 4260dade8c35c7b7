#pragma once

// The reader in a browser page: the page (zandrex-page.js) as a host of the
// front-end session. The page queues the browser's input events as they
// come (a key's place, character and modifiers; mouse moves and buttons;
// touches with their phase); the session takes them at its polls and
// translates them. A sleep puts the program aside through Asyncify: the
// browser runs, and the next input event, the wake time or a due timer
// resumes it. While the program is busy the page gets a turn of the browser
// at least every few milliseconds, so the tab never freezes.

#include <cstdint>
#include <optional>
#include <string>

#include "frontends/shared/FrontEndSession.h"
#include "frontends/shared/SessionHost.h"
#include "machine/VirtualPc.h"

namespace zx::web {

class WebSession final : public frontend::SessionHost {
  public:
    // Tells the page which keys are the reader's and which its own.
    explicit WebSession(machine::VirtualPc& pc);

    std::uint64_t nowMicros() override;
    void takeEvents(frontend::FrontEndSession& session) override;
    // Tells the page what the screen shows and whether the session has
    // settled, then sleeps.
    void sleepUntil(std::optional<std::uint64_t> wakeAt) override;
    // Draws the redrawn area on the page's canvas and names the screen.
    void present(const frontend::ShownPicture& picture) override;
    void faceKey(frontend::FaceKey key) override;
    void polled(machine::PollKind kind) override;

    // After the session finished: gives the page the closing text as the
    // DOS prompt would show it, and ends the run for good.
    [[noreturn]] void ended(std::uint8_t exitCode);

  private:
    void take(frontend::FrontEndSession& session);
    void screenshot();
    void tellScreenKind();

    machine::VirtualPc& pc_;
    frontend::FrontEndSession* session_ = nullptr;
    double yieldedAt_ = 0;
    std::string shownName_;  // what the page's label says
    frontend::ScreenKind toldKind_ = frontend::ScreenKind::Unknown;
};

}  // namespace zx::web
