#include "frontends/web/PageHost.h"

#include <emscripten.h>

#include <vector>

#include "frontends/shared/PcKeys.h"
#include "frontends/shared/PromptText.h"
#include "frontends/shared/ScreenName.h"
#include "frontends/web/BrowserKey.h"
#include "machine/ScreenCapture.h"
#include "png/PngBytes.h"

using zx::web::PageHost;

extern "C" {

// The page's queued events, handed to the host one by one (from
// ZxPageTakeEvents below).
EMSCRIPTEN_KEEPALIVE void ZxPageKey(PageHost* host, const char* code, const char* key, int shift,
                                    int control, int alt, int numLock, int capsLock, int repeat) {
    const int modifiers = (shift != 0 ? zx::frontend::ShiftHeld : 0) |
                          (control != 0 ? zx::frontend::ControlHeld : 0) |
                          (alt != 0 ? zx::frontend::AltHeld : 0) |
                          (numLock != 0 ? zx::frontend::NumLockOn : 0) |
                          (capsLock != 0 ? zx::frontend::CapsLockOn : 0);
    host->keyDown(code, key, modifiers, repeat != 0);
}

EMSCRIPTEN_KEEPALIVE void ZxPageEvent(PageHost* host, const char* type, int button, int buttons,
                                      int x, int y) {
    host->event(type, button, buttons, x, y);
}
}

namespace zx::web {

namespace {

// While the program is busy, it gives the browser its turn at least this
// often, so input and drawing go on.
constexpr double BusyYieldMs = 8;
// A sleep with no time limit: only an event ends it.
constexpr int UntilEvent = -1;
// The browser's MouseEvent.button numbers.
constexpr int PrimaryButton = 0;
constexpr int AuxiliaryButton = 1;
constexpr int SecondaryButton = 2;

// clang-format off
// Each queued event to the host: a keydown with its place, its key name and
// its modifiers, any other event with its type's name and its fields.
EM_JS(void, ZxPageTakeEvents, (PageHost* host), {
    var page = Module["page"];
    for (var e = page.takeEvent(); e; e = page.takeEvent()) {
        var sp = stackSave();
        if (e.type === "keydown") {
            _ZxPageKey(host, allocateUTF8OnStack(e.code), allocateUTF8OnStack(e.key), e.shift,
                       e.control, e.alt, e.numLock, e.capsLock, e.repeat);
        } else {
            _ZxPageEvent(host, allocateUTF8OnStack(e.type), e.button, e.buttons, e.x, e.y);
        }
        stackRestore(sp);
    }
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
// The key places the BIOS has a code for, by their KeyboardEvent.code, one space between.
EM_JS(void, ZxPagePlaces, (const char* codes), {
    Module["page"].places(UTF8ToString(codes).split(" "));
});
EM_JS(void, ZxPageScreenshot, (const std::uint8_t* png, int size), {
    Module["page"].screenshot(HEAPU8.slice(png, png + size));
});
EM_JS(void, ZxPageFullScreen, (), {
    Module["page"].toggleFullScreen();
});
// Whether the panel is on screen: there the program looks at the mouse and
// acts on a few keys only; on the text screens and the full-screen
// pictures it waits for any key.
EM_JS(void, ZxPagePanel, (int panel), {
    Module["page"].panel(panel != 0);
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

// The mouse driver's bit of a browser's button number; 0 for one it lacks.
std::uint16_t ButtonBit(int button) {
    switch (button) {
        case PrimaryButton:
            return MouseLeftButton;
        case AuxiliaryButton:
            return MouseMiddleButton;
        case SecondaryButton:
            return MouseRightButton;
        default:
            return 0;
    }
}

// The mouse driver's bits of a browser's MouseEvent.buttons mask.
std::uint16_t HeldBits(int buttons) {
    return static_cast<std::uint16_t>(((buttons & 1) != 0 ? MouseLeftButton : 0) |
                                      ((buttons & 2) != 0 ? MouseRightButton : 0) |
                                      ((buttons & 4) != 0 ? MouseMiddleButton : 0));
}

std::optional<frontend::TouchPhase> TouchPhaseOf(std::string_view type) {
    if (type == "touchstart") {
        return frontend::TouchPhase::Down;
    }
    if (type == "touchmove") {
        return frontend::TouchPhase::Move;
    }
    if (type == "touchend") {
        return frontend::TouchPhase::Up;
    }
    if (type == "touchcancel") {
        return frontend::TouchPhase::Cancel;
    }
    return std::nullopt;
}

}  // namespace

PageHost::PageHost(machine::VirtualPc& pc) : pc_(pc) {
    std::string codes;
    for (std::uint16_t usage = 0; usage < 0x100; ++usage) {
        const frontend::PcKey* key = frontend::PcKeyAt(usage);
        const frontend::KeypadKey* pad = frontend::KeypadKeyAt(usage);
        const std::string_view code = key != nullptr ? key->code : pad != nullptr ? pad->code : "";
        if (!code.empty()) {
            codes.append(codes.empty() ? "" : " ").append(code);
        }
    }
    ZxPagePlaces(codes.c_str());
}

std::uint64_t PageHost::nowMicros() {
    return static_cast<std::uint64_t>(NowMs() * 1000.0);
}

// The page hands each queued event to keyDown or event, which give it to
// the session attached at the start.
void PageHost::takeEvents(frontend::FrontEndSession&) {
    ZxPageTakeEvents(this);
}

void PageHost::keyDown(std::string_view code, std::string_view key, int modifiers, bool repeat) {
    const frontend::HostKey host = BrowserKey(code, key, modifiers);
    if (repeat && frontend::FaceKeyOf(host) != frontend::FaceKey::None) {
        return;
    }
    // The host's key repeat comes as further presses: the BIOS typematic.
    session_->key(host);
}

void PageHost::event(std::string_view type, int button, int buttons, int x, int y) {
    if (const auto phase = TouchPhaseOf(type)) {
        session_->touch(*phase, x, y);
    } else if (type == "mousemove") {
        session_->motion(x, y);
    } else if (type == "mousedown" || type == "mouseup") {
        const std::uint16_t bit = ButtonBit(button);
        if (bit == 0) {
            return;
        }
        if (type == "mousedown") {
            held_ |= bit;
            session_->press(bit, x, y);
        } else {
            held_ = static_cast<std::uint16_t>(held_ & ~bit);
            session_->release(bit, x, y);
        }
    } else if (type == "buttons") {
        // A button held while the page lost the focus stays held (the
        // program waits, as for any held button); its release, which the
        // page did not see, shows at the next move as a button no longer
        // down.
        const auto lost = static_cast<std::uint16_t>(held_ & ~HeldBits(buttons));
        if (lost != 0) {
            held_ = static_cast<std::uint16_t>(held_ & ~lost);
            session_->release(lost, x, y);
        }
    } else if (type == "screenshot") {
        faceKey(frontend::FaceKey::Screenshot);
    }
}

void PageHost::sleepUntil(std::optional<std::uint64_t> wakeAt) {
    int timeout = UntilEvent;
    if (wakeAt) {
        const std::uint64_t now = nowMicros();
        timeout = static_cast<int>(*wakeAt > now ? (*wakeAt - now + 999) / 1000 : 0);
    }
    const bool panel = session_->screenKind() == frontend::ScreenKind::Panel;
    if (panel != toldPanel_) {
        toldPanel_ = panel;
        ZxPagePanel(panel ? 1 : 0);
    }
    ZxPageSleep(timeout, session_->settled() ? 1 : 0);
    yieldedAt_ = NowMs();
}

void PageHost::polled(machine::PollKind kind) {
    static_cast<void>(kind);
    if (NowMs() - yieldedAt_ >= BusyYieldMs) {
        ZxPageSleep(0, 0);
        yieldedAt_ = NowMs();
    }
}

void PageHost::present(const frontend::ShownPicture& picture) {
    const frontend::IntRect area = picture.redrawn();
    ZxPagePresent(picture.pixels(), picture.width(), picture.height(), area.x, area.y, area.w,
                  area.h);
    std::string name = frontend::ScreenName(pc_);
    if (name != shownName_) {
        shownName_ = std::move(name);
        ZxPageScreenName(shownName_.c_str());
    }
}

void PageHost::faceKey(frontend::FaceKey key) {
    switch (key) {
        case frontend::FaceKey::ToggleFullScreen:
            ZxPageFullScreen();
            break;
        case frontend::FaceKey::Screenshot:
            screenshot();
            break;
        case frontend::FaceKey::Quit:
        case frontend::FaceKey::None:
            break;
    }
}

void PageHost::screenshot() {
    const std::vector<std::uint8_t> file = png::EncodeIndexedPng(machine::CaptureScreen(pc_));
    ZxPageScreenshot(file.data(), static_cast<int>(file.size()));
}

void PageHost::ended(std::uint8_t exitCode) {
    ZxPageEnded(frontend::PromptText(pc_).c_str(), exitCode);
    ZxPageHalt();
    __builtin_unreachable();
}

}  // namespace zx::web
