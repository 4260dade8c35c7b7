#pragma once

// The browser page as the front-end session's host. The page
// (zandrex-page.js) queues the browser's raw input events; at each poll
// the session takes them through this host, which hands each to the
// session's event calls (a key through the one key translation). The
// host draws the area of each picture the session presents on the page's
// canvas and tells the page what the screen shows. When the session
// sleeps, the program's stack is put aside through Asyncify, the browser
// runs, and the next input event or the time asked for resumes it; while
// the program is busy the host gives the browser a turn now and then, so
// the tab never freezes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "frontends/shared/FrontEndSession.h"
#include "frontends/shared/SessionHost.h"
#include "machine/VirtualPc.h"

namespace zx::web {

class PageHost final : public frontend::SessionHost {
  public:
    // Tells the page the key places the BIOS has a code for, whose keys
    // the page keeps from the browser.
    explicit PageHost(machine::VirtualPc& pc);

    void attach(frontend::FrontEndSession& session) { session_ = &session; }

    std::uint64_t nowMicros() override;
    void takeEvents(frontend::FrontEndSession& session) override;
    void sleepUntil(std::optional<std::uint64_t> wakeAt) override;
    void present(const frontend::ShownPicture& picture) override;
    // Full screen and a screenshot; the page has no way to quit.
    void faceKey(frontend::FaceKey key) override;
    void polled(machine::PollKind kind) override;

    // The page's queued events, as takeEvents hands them over. A keydown
    // (a repeat of a face key does nothing again); a mouse, touch or button
    // event by the browser's name of its type, at screen pixel (x, y), with
    // the browser's number of the button and mask of the buttons held.
    void keyDown(std::string_view code, std::string_view key, int modifiers, bool repeat);
    void event(std::string_view type, int button, int buttons, int x, int y);

    // The terminate hook, once the session has finished: gives the page the
    // closing text as the DOS prompt would show it and ends the run for good.
    [[noreturn]] void ended(std::uint8_t exitCode);

  private:
    void screenshot();

    machine::VirtualPc& pc_;
    frontend::FrontEndSession* session_ = nullptr;
    double yieldedAt_ = 0;
    std::string shownName_;  // what the page's label says
    bool toldPanel_ = false;
    std::uint16_t held_ = 0;  // mouse buttons pressed through the page
};

}  // namespace zx::web
