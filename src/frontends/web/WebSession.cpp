#include "frontends/web/WebSession.h"

#include <emscripten.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/shared/IdleWatch.h"
#include "frontends/shared/ScreenName.h"
#include "frontends/shared/ShownPicture.h"
#include "frontends/web/BrowserKey.h"
#include "frontends/web/PageKeys.h"
#include "machine/ScreenCapture.h"
#include "platform/Platform.h"
#include "png/PngBytes.h"

namespace zx::web {

namespace {

// While the program is busy, it gives the browser its turn at least this
// often, so input and drawing go on.
constexpr double BusyYieldMs = 8;
// A sleep with no time limit: only an event ends it.
constexpr int UntilEvent = -1;
constexpr std::uint64_t LongestTimeoutMs = 1 << 30;

// clang-format off
// The keys that are the reader's and the page's own (PageKeysJson).
EM_JS(void, ZxPageKeys, (const char* json), {
    Module["page"].keys(JSON.parse(UTF8ToString(json)));
});
// Makes the page's next queued event the one read; 0 when none is left.
EM_JS(int, ZxPageNextEvent, (), {
    return Module["page"].nextEvent() ? 1 : 0;
});
// A field of that event as a number (true is 1, a missing field 0).
EM_JS(int, ZxPageEventNumber, (const char* field), {
    return Module["page"].eventField(UTF8ToString(field)) | 0;
});
// A field of that event as text, into out[0..size) with its terminating 0.
EM_JS(void, ZxPageEventText, (const char* field, char* out, int size), {
    stringToUTF8(String(Module["page"].eventField(UTF8ToString(field))), out, size);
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
EM_JS(void, ZxPageToggleFullScreen, (), {
    Module["page"].toggleFullScreen();
});
// What the screen shows ("text", "picture" or "panel"), for which keys the
// program acts on there.
EM_JS(void, ZxPageScreenKind, (const char* kind), {
    Module["page"].screenKind(UTF8ToString(kind));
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

int EventNumber(const char* field) {
    return ZxPageEventNumber(field);
}

std::string EventText(const char* field) {
    char text[64] = {};
    ZxPageEventText(field, text, static_cast<int>(sizeof text));
    return text;
}

// MouseEvent.buttons (1 the primary, 2 the secondary, 4 the middle button)
// as the mouse driver's bits.
std::uint16_t DriverButtons(int buttons) {
    return static_cast<std::uint16_t>(((buttons & 1) != 0 ? MouseLeftButton : 0) |
                                      ((buttons & 2) != 0 ? MouseRightButton : 0) |
                                      ((buttons & 4) != 0 ? MouseMiddleButton : 0));
}

std::optional<frontend::TouchPhase> TouchPhaseOf(std::string_view phase) {
    if (phase == "down") {
        return frontend::TouchPhase::Down;
    }
    if (phase == "move") {
        return frontend::TouchPhase::Move;
    }
    if (phase == "up") {
        return frontend::TouchPhase::Up;
    }
    if (phase == "cancel") {
        return frontend::TouchPhase::Cancel;
    }
    return std::nullopt;
}

const char* ScreenKindName(frontend::ScreenKind kind) {
    switch (kind) {
        case frontend::ScreenKind::Text:
            return "text";
        case frontend::ScreenKind::Picture:
            return "picture";
        case frontend::ScreenKind::Panel:
            return "panel";
        case frontend::ScreenKind::Unknown:
            break;
    }
    return "";
}

}  // namespace

WebSession::WebSession(machine::VirtualPc& pc) : pc_(pc) {
    ZxPageKeys(PageKeysJson().c_str());
}

std::uint64_t WebSession::nowMicros() {
    return static_cast<std::uint64_t>(NowMs() * 1000.0);
}

void WebSession::takeEvents(frontend::FrontEndSession& session) {
    session_ = &session;
    while (ZxPageNextEvent() != 0) {
        take(session);
    }
}

void WebSession::take(frontend::FrontEndSession& session) {
    const std::string type = EventText("type");
    const int x = EventNumber("x");
    const int y = EventNumber("y");
    if (type == "key") {
        session.key(HostKeyOf(EventText("code"), EventText("key"), EventNumber("shiftKey") != 0,
                              EventNumber("ctrlKey") != 0, EventNumber("altKey") != 0));
    } else if (type == "motion") {
        session.motion(x, y);
    } else if (type == "press") {
        session.press(DriverButtons(EventNumber("buttons")), x, y);
    } else if (type == "release") {
        session.release(DriverButtons(EventNumber("buttons")), x, y);
    } else if (type == "touch") {
        if (const auto phase = TouchPhaseOf(EventText("phase"))) {
            session.touch(*phase, x, y);
        }
    } else if (type == "screenshot") {
        screenshot();
    }
}

void WebSession::polled(machine::PollKind kind) {
    static_cast<void>(kind);
    if (NowMs() - yieldedAt_ >= BusyYieldMs) {
        ZxPageSleep(0, 0);
        yieldedAt_ = NowMs();
    }
}

void WebSession::sleepUntil(std::optional<std::uint64_t> wakeAt) {
    int timeout = UntilEvent;
    if (wakeAt) {
        const std::uint64_t now = nowMicros();
        const std::uint64_t ms = *wakeAt > now ? (*wakeAt - now + 999) / 1000 : 0;
        timeout = static_cast<int>(std::min(ms, LongestTimeoutMs));
    }
    tellScreenKind();
    const bool settled = session_ != nullptr && session_->settled();
    ZxPageSleep(timeout, settled ? 1 : 0);
    yieldedAt_ = NowMs();
}

void WebSession::present(const frontend::ShownPicture& picture) {
    const frontend::IntRect area = picture.redrawn();
    ZxPagePresent(picture.pixels(), picture.width(), picture.height(), area.x, area.y, area.w,
                  area.h);
    std::string name = frontend::ScreenName(pc_);
    if (name != shownName_) {
        shownName_ = std::move(name);
        ZxPageScreenName(shownName_.c_str());
    }
}

void WebSession::faceKey(frontend::FaceKey key) {
    switch (key) {
        case frontend::FaceKey::ToggleFullScreen:
            ZxPageToggleFullScreen();
            break;
        case frontend::FaceKey::Screenshot:
            screenshot();
            break;
        case frontend::FaceKey::Quit:  // the browser's to close its tab or window
        case frontend::FaceKey::None:
            break;
    }
}

void WebSession::screenshot() {
    const std::vector<std::uint8_t> file = png::EncodeIndexedPng(machine::CaptureScreen(pc_));
    ZxPageScreenshot(file.data(), static_cast<int>(file.size()));
}

// The program looks at the mouse only where the panel is on screen; on the
// text screens and the full-screen pictures it waits for a key alone.
void WebSession::tellScreenKind() {
    const frontend::ScreenKind kind = session_ != nullptr ? session_->screenKind() : toldKind_;
    if (kind != toldKind_) {
        toldKind_ = kind;
        ZxPageScreenKind(ScreenKindName(kind));
    }
}

void WebSession::ended(std::uint8_t exitCode) {
    ZxPageEnded(frontend::PromptText(pc_).c_str(), exitCode);
    ZxPageHalt();
    __builtin_unreachable();
}

}  // namespace zx::web
