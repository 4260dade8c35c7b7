#pragma once

// The one front-end session every face runs the reader through. It owns
// the input feed, the pacer, the idle rule, the picture shown and the key
// translation; the face is a SessionHost that gives it events, a clock, a
// sleep and a screen.
//
// At every poll of the program it takes the host's events, hands the
// virtual PC what the pacer lets go, and on a finished screen presents the
// picture if it changed (a page appears whole, a shot never catches the
// cursor half moved). When the program only waits (a key read with no
// key, or a run of quiet polls) it sleeps until the next event, the text
// cursor's next blink, or, while input waits for the program, a little
// while. The same events at the same times give the same pictures.
//
// A host that owns its loop (the libretro core) runs run() inside a
// ReaderRoutine and takes control back in polled() and sleepUntil().
//
// A host whose events come from a script (the runner) adds its steps to
// script() instead of giving events; the session carries them out in the
// script's order (ScriptFeed.h) and the host looks at pacer() and script()
// in polled() to tell a used-up script or a stalled program.

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "frontends/shared/IdleWatch.h"
#include "frontends/shared/InputFeed.h"
#include "frontends/shared/InputPacer.h"
#include "frontends/shared/KeyTranslation.h"
#include "frontends/shared/ScriptFeed.h"
#include "frontends/shared/SessionHost.h"
#include "frontends/shared/ShownPicture.h"
#include "machine/VirtualPc.h"
#include "platform/Platform.h"

namespace zx::frontend {

// What the screen shows, for what a touch means there: the program looks
// at the mouse only where the panel is on screen.
enum class ScreenKind { Unknown = 0, Text = 1, Picture = 2, Panel = 3 };

enum class TouchPhase { Down, Move, Up, Cancel };

class FrontEndSession {
  public:
    // While input waits for the program to look at the mouse, a sleep ends
    // after this long.
    static constexpr std::uint64_t InputWaitingMicros = 10'000;
    // The program's hit test looks this many rows below the pointer (the
    // cursor's top left corner), so a touch puts the pointer that far
    // above the finger; touches right of the panel do nothing.
    static constexpr int HitRowsBelowPointer = 12;
    static constexpr int PanelRight = 108;

    // `stallLimit`: blocked polls in a row before the pacer counts the
    // program as stalled.
    FrontEndSession(machine::VirtualPc& pc, SessionHost& host,
                    unsigned long stallLimit = InputPacer::DefaultStallLimit);

    // Runs `program` on the virtual PC with this session as its poll hook
    // until it terminates; gives its exit code, with the last screen
    // presented. What the host throws from its calls ends the run the
    // same way and is thrown on.
    std::uint8_t run(const std::function<void(Platform&)>& program);
    // The end of the run where nothing unwinds (a terminate hook that never
    // returns): the poll hook goes and the last screen is presented.
    void finish();

    // The poll hook.
    void poll(machine::PollKind kind);

    // Events, from the host's takeEvents. `awaitsText`: the layout's
    // character follows as text().
    void key(const HostKey& key, bool awaitsText = false);
    void text(std::string_view utf8);
    void motion(int x, int y);
    void press(std::uint16_t button, int x, int y);
    void release(std::uint16_t button, int x, int y);
    // The face lost the keyboard and mouse: every button is let go.
    void releaseAll();
    // A finger on the screen at pixel (x, y): on the panel a lift is a
    // click where the finger points, elsewhere it is Space.
    void touch(TouchPhase phase, int x, int y);

    // After the program ended: presents the last screen again if its
    // blink has changed.
    void showLast();

    ScreenKind screenKind() const;
    const ShownPicture& picture() const { return picture_; }
    const InputPacer& pacer() const { return pacer_; }
    ScriptFeed& script() { return script_; }
    // Nothing waits to be delivered and the screen shown is the screen.
    bool settled() const;

  private:
    bool deliver();
    void atFinishedPoll(machine::PollKind kind, bool busy);
    void sleep();
    void presentIfDue(bool force = false);
    std::uint64_t nowMs() { return host_.nowMicros() / 1000; }

    machine::VirtualPc& pc_;
    SessionHost& host_;
    InputFeed feed_;
    ScriptFeed script_;
    InputPacer pacer_;
    IdleWatch idle_;
    ShownPicture picture_;
    std::uint64_t changesAtPoll_ = 0;
    std::uint64_t presentedChanges_ = ~std::uint64_t{0};
    std::optional<std::uint64_t> nextBlinkAt_;  // milliseconds
    bool mouseQueriedOnScreen_ = false;
    bool touching_ = false;
};

}  // namespace zx::frontend
