#pragma once

// What a face offers the front-end session (FrontEndSession.h): its clock,
// its events, its sleep and its screen. A face is this host and nothing
// more; the session does the rest.

#include <cstdint>
#include <optional>

#include "frontends/shared/KeyTranslation.h"
#include "machine/VirtualPc.h"

namespace zx::frontend {

class FrontEndSession;
class ShownPicture;

class SessionHost {
  public:
    virtual ~SessionHost() = default;

    // The host's clock in microseconds; it never goes back.
    virtual std::uint64_t nowMicros() = 0;
    // Hands the session, through its event calls, what came since the last
    // time (keys, text, pointer, buttons, touches).
    virtual void takeEvents(FrontEndSession& session) = 0;
    // Waits until `wakeAt` on the host's clock, or without a limit when
    // there is none; an event may end the wait sooner.
    virtual void sleepUntil(std::optional<std::uint64_t> wakeAt) = 0;
    // Shows a new picture (the session calls it only for a finished screen
    // that looks different from the one shown before).
    virtual void present(const ShownPicture& picture) = 0;
    // One of the face's own keys.
    virtual void faceKey(FaceKey key) = 0;
    // At the end of every poll of the program: a host that owns the loop
    // takes control back here (ReaderRoutine::giveBack); others do nothing.
    virtual void polled(machine::PollKind kind) { static_cast<void>(kind); }
    // A script's output step (ScriptFeed.h) is due: the screen is finished
    // and the input before it taken up.
    virtual void outputDue(int step) { static_cast<void>(step); }
    // A key went into the BIOS buffer; `eventAt` is when the host gave it
    // (for a face that measures its key-to-screen time).
    virtual void keyDelivered(std::uint64_t eventAt) { static_cast<void>(eventAt); }
};

}  // namespace zx::frontend
