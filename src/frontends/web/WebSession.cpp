#include "frontends/web/WebSession.h"

#include <emscripten.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frontends/shared/PromptText.h"
#include "frontends/shared/ScreenName.h"
#include "machine/ScreenCapture.h"
#include "png/PngBytes.h"

namespace zx::web {

namespace {

// While the program is busy, it gives the browser its turn at least this
// often, so input and drawing go on.
constexpr double BusyYieldMs = 8;
// While input waits for the program to look at the mouse.
constexpr int InputWaitingSleepMs = 10;
// A sleep with no time limit: only an event ends it.
constexpr int UntilEvent = -1;

// What the page queues, in the order the browser gave it.
enum class PageEvent { None = 0, Key = 1, Motion = 2, Press = 3, Release = 4, Screenshot = 6 };

// clang-format off
// The next queued event into fields[0..3]; its kind, 0 when none is left.
EM_JS(int, ZxPageTakeEvent, (int* fields), {
    return Module["page"].takeEvent(HEAP32, fields >> 2);
});
// Puts the program aside until an input event, or timeoutMs (0: just a turn
// of the browser, -1: no limit). `settled`: the screen is shown as it
// stands and every input was taken, which the page's tests wait for.
EM_JS(void, ZxPageSleep, (int timeoutMs, int settled), {
    Asyncify.handleSleep(function(wakeUp) {
        Module["page"].sleep(timeoutMs, settled != 0, wakeUp);
    });
});
// Draws the area (x, y, w, h) of the 0xAARRGGBB pixels of a width x height picture.
EM_JS(void, ZxPagePresent, (const std::uint32_t* pixels, int width, int height, int x, int y,
                            int w, int h), {
    Module["page"].present(HEAPU32, pixels >> 2, width, height, x, y, w, h);
});
// The screenshot's PNG file.
EM_JS(void, ZxPageScreenshot, (const std::uint8_t* png, int size), {
    Module["page"].screenshot(HEAPU8.slice(png, png + size));
});
// What the screen shows, for what a tap means there (ScreenKind).
EM_JS(void, ZxPageScreenKind, (int kind), {
    Module["page"].screenKind(kind);
});
// What the screen shows, in words, whenever that changes.
EM_JS(void, ZxPageScreenName, (const char* name), {
    Module["page"].screenName(UTF8ToString(name));
});
EM_JS(void, ZxPageEnded, (const char* text, int exitCode), {
    Module["page"].ended(UTF8ToString(text), exitCode);
});
// A sleep nothing wakes: the run is over, its stack is left as it is.
EM_JS(void, ZxPageHalt, (), {
    Asyncify.handleSleep(function() {});
});
// clang-format on

double NowMs() {
    return emscripten_get_now();
}

std::uint64_t NowMicros() {
    return static_cast<std::uint64_t>(NowMs() * 1000.0);
}

}  // namespace

void WebSession::poll(machine::PollKind kind) {
    if (kind == machine::PollKind::MouseQuery) {
        mouseQueriedOnScreen_ = true;
    }
    const std::uint64_t changes = pc_.screenChanges();
    const bool drawn = changes != changesAtPoll_;
    changesAtPoll_ = changes;
    pacer_.poll(frontend::ViewOf(pc_, kind));
    pump();
    // The pacer lets input go; pictures only on a finished screen, never
    // from the middle of a redraw.
    const bool delivered = deliver();
    if (pacer_.finished()) {
        atSafePoll(kind, drawn || delivered);
    } else {
        idle_.busy();
    }
    if (NowMs() - yieldedAt_ >= BusyYieldMs) {
        ZxPageSleep(0, 0);
        yieldedAt_ = NowMs();
    }
}

void WebSession::atSafePoll(machine::PollKind kind, bool busy) {
    presentIfDue();
    if (idle_.shouldSleep(kind, pc_.keyboard().size(), busy)) {
        sleep();
        pump();
        deliver();
        presentIfDue();
    }
}

void WebSession::pump() {
    int fields[4] = {};
    for (;;) {
        const auto event = static_cast<PageEvent>(ZxPageTakeEvent(fields));
        const std::uint64_t now = NowMicros();
        switch (event) {
            case PageEvent::None:
                return;
            case PageEvent::Key:
                feed_.addKey(KeyPress{static_cast<std::uint8_t>(fields[0]),
                                      static_cast<std::uint8_t>(fields[1])},
                             now, false);
                break;
            case PageEvent::Motion:
                feed_.addMotion(fields[0], fields[1]);
                break;
            case PageEvent::Press:
                feed_.press(static_cast<std::uint16_t>(fields[0]), fields[1], fields[2], now);
                break;
            case PageEvent::Release:
                feed_.release(static_cast<std::uint16_t>(fields[0]), fields[1], fields[2], now);
                break;
            case PageEvent::Screenshot:
                screenshot();
                break;
        }
    }
}

void WebSession::sleep() {
    int timeout = UntilEvent;
    if (nextBlinkAt_) {
        const auto ms = static_cast<std::uint64_t>(NowMs());
        timeout = static_cast<int>(*nextBlinkAt_ > ms ? *nextBlinkAt_ - ms : 0);
    }
    if (!feed_.empty()) {
        timeout =
            timeout == UntilEvent ? InputWaitingSleepMs : std::min(timeout, InputWaitingSleepMs);
    }
    const bool settled = feed_.empty() && pc_.keyboard().size() == 0 && !pacer_.holding() &&
                         presentedChanges_ == pc_.screenChanges();
    tellScreenKind();
    ZxPageSleep(timeout, settled ? 1 : 0);
    yieldedAt_ = NowMs();
}

bool WebSession::deliver() {
    return feed_.deliver(pc_, pacer_, NowMicros(), {});
}

void WebSession::presentIfDue() {
    const auto ms = static_cast<std::uint64_t>(NowMs());
    const std::uint64_t changes = pc_.screenChanges();
    if (changes == presentedChanges_ && !(nextBlinkAt_ && ms >= *nextBlinkAt_)) {
        return;
    }
    presentedChanges_ = changes;
    const bool changed = picture_.update(pc_, ms);
    const int untilBlink = picture_.untilBlink(ms);
    nextBlinkAt_ = untilBlink < 0
                       ? std::nullopt
                       : std::optional<std::uint64_t>(ms + static_cast<std::uint64_t>(untilBlink));
    if (!changed) {
        return;  // the same picture: nothing to draw
    }
    mouseQueriedOnScreen_ = false;
    const frontend::IntRect area = picture_.redrawn();
    ZxPagePresent(picture_.pixels(), picture_.width(), picture_.height(), area.x, area.y, area.w,
                  area.h);
    std::string name = frontend::ScreenName(pc_);
    if (name != shownName_) {
        shownName_ = std::move(name);
        ZxPageScreenName(shownName_.c_str());
    }
}

void WebSession::screenshot() {
    const std::vector<std::uint8_t> file = png::EncodeIndexedPng(machine::CaptureScreen(pc_));
    ZxPageScreenshot(file.data(), static_cast<int>(file.size()));
}

// The program looks at the mouse only where the panel is on screen; on the
// text screens and the full-screen pictures it waits for a key alone.
void WebSession::tellScreenKind() {
    const ScreenKind kind = !pc_.video().graphicsMode() ? ScreenKind::Text
                            : mouseQueriedOnScreen_     ? ScreenKind::Panel
                                                        : ScreenKind::Picture;
    if (kind != toldKind_) {
        toldKind_ = kind;
        ZxPageScreenKind(static_cast<int>(kind));
    }
}

void WebSession::terminated(std::uint8_t exitCode) {
    presentedChanges_ = ~pc_.screenChanges();
    presentIfDue();
    ZxPageEnded(frontend::PromptText(pc_).c_str(), exitCode);
    ZxPageHalt();
    __builtin_unreachable();
}

}  // namespace zx::web
