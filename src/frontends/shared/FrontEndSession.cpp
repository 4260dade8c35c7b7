#include "frontends/shared/FrontEndSession.h"

#include <algorithm>

namespace zx::frontend {

namespace {

constexpr std::uint16_t SpaceUsage = 0x2C;

}  // namespace

FrontEndSession::FrontEndSession(machine::VirtualPc& pc, SessionHost& host,
                                 unsigned long stallLimit)
    : pc_(pc), host_(host), pacer_(stallLimit) {}

std::uint8_t FrontEndSession::run(const std::function<void(Platform&)>& program) {
    pc_.setPollHook([this](machine::PollKind kind) { poll(kind); });
    try {
        program(pc_);
    } catch (const machine::ProgramTerminated& terminated) {
        finish();
        return terminated.exitCode;
    } catch (...) {
        pc_.setPollHook(nullptr);
        throw;
    }
    // A program that returns instead of terminating leaves its screen as it is.
    finish();
    return 0;
}

void FrontEndSession::finish() {
    pc_.setPollHook(nullptr);
    presentIfDue(true);
}

void FrontEndSession::poll(machine::PollKind kind) {
    if (kind == machine::PollKind::MouseQuery) {
        mouseQueriedOnScreen_ = true;
    }
    const std::uint64_t changes = pc_.screenChanges();
    const bool drawn = changes != changesAtPoll_;
    changesAtPoll_ = changes;
    pacer_.poll(ViewOf(pc_, kind));
    host_.takeEvents(*this);
    // The pacer lets input go; pictures only on a finished screen, never
    // from the middle of a redraw.
    const bool delivered = deliver();
    if (pacer_.finished()) {
        atFinishedPoll(kind, drawn || delivered);
    } else {
        idle_.busy();
    }
    host_.polled(kind);
}

void FrontEndSession::atFinishedPoll(machine::PollKind kind, bool busy) {
    presentIfDue();
    if (idle_.shouldSleep(kind, pc_.keyboard().size(), busy)) {
        sleep();
        host_.takeEvents(*this);
        deliver();
        presentIfDue();
    }
}

bool FrontEndSession::deliver() {
    const bool delivered = feed_.deliver(pc_, pacer_, host_.nowMicros(),
                                         [this](std::uint64_t at) { host_.keyDelivered(at); });
    if (script_.empty()) {
        return delivered;
    }
    return script_.deliver(pc_, pacer_, [this](int step) { host_.outputDue(step); }) || delivered;
}

void FrontEndSession::sleep() {
    std::optional<std::uint64_t> wakeAt;
    if (nextBlinkAt_) {
        wakeAt = *nextBlinkAt_ * 1000;
    }
    if (!feed_.empty()) {
        const std::uint64_t soon = host_.nowMicros() + InputWaitingMicros;
        wakeAt = wakeAt ? std::min(*wakeAt, soon) : soon;
    }
    host_.sleepUntil(wakeAt);
}

void FrontEndSession::presentIfDue(bool force) {
    const std::uint64_t ms = nowMs();
    const std::uint64_t changes = pc_.screenChanges();
    if (!force && changes == presentedChanges_ && !(nextBlinkAt_ && ms >= *nextBlinkAt_)) {
        return;
    }
    presentedChanges_ = changes;
    const bool changed = picture_.update(pc_, ms);
    const int untilBlink = picture_.untilBlink(ms);
    nextBlinkAt_ = untilBlink < 0
                       ? std::nullopt
                       : std::optional<std::uint64_t>(ms + static_cast<std::uint64_t>(untilBlink));
    if (changed) {
        mouseQueriedOnScreen_ = false;
        host_.present(picture_);
    }
}

void FrontEndSession::showLast() {
    presentIfDue();
}

bool FrontEndSession::settled() const {
    return feed_.empty() && script_.empty() && pc_.keyboard().empty() && !pacer_.holding() &&
           presentedChanges_ == pc_.screenChanges();
}

ScreenKind FrontEndSession::screenKind() const {
    return !pc_.video().graphicsMode() ? ScreenKind::Text
           : mouseQueriedOnScreen_     ? ScreenKind::Panel
                                       : ScreenKind::Picture;
}

void FrontEndSession::key(const HostKey& key, bool awaitsText) {
    if (const FaceKey face = FaceKeyOf(key); face != FaceKey::None) {
        host_.faceKey(face);
        return;
    }
    if (const auto bios = TranslateKey(key)) {
        feed_.addKey(*bios, host_.nowMicros(), awaitsText);
    }
}

void FrontEndSession::text(std::string_view utf8) {
    feed_.addText(utf8);
}

void FrontEndSession::motion(int x, int y) {
    feed_.addMotion(x, y);
}

void FrontEndSession::press(std::uint16_t button, int x, int y) {
    feed_.press(button, x, y, host_.nowMicros());
}

void FrontEndSession::release(std::uint16_t button, int x, int y) {
    feed_.release(button, x, y, host_.nowMicros());
}

void FrontEndSession::releaseAll() {
    feed_.releaseAll(host_.nowMicros());
}

void FrontEndSession::touch(TouchPhase phase, int x, int y) {
    const bool panel = screenKind() == ScreenKind::Panel;
    const int pointerY = y - HitRowsBelowPointer;
    const bool onPanel = panel && x < PanelRight;
    switch (phase) {
        case TouchPhase::Down:
            if (touching_) {
                return;  // one finger at a time
            }
            touching_ = true;
            [[fallthrough]];
        case TouchPhase::Move:
            if (touching_ && onPanel) {
                motion(x, pointerY);
            }
            return;
        case TouchPhase::Up:
            if (!touching_) {
                return;
            }
            touching_ = false;
            if (!panel) {
                key(HostKey{SpaceUsage, U' ', 0});
            } else if (onPanel) {
                motion(x, pointerY);
                press(MouseLeftButton, x, pointerY);
                release(MouseLeftButton, x, pointerY);
            }
            return;
        case TouchPhase::Cancel:
            if (touching_ && panel) {
                motion(0, 0);
            }
            touching_ = false;
            return;
    }
}

}  // namespace zx::frontend
