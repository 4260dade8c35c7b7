#include "frontends/window/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "frontends/shared/FrontEndSession.h"
#include "frontends/shared/IdleWatch.h"
#include "frontends/shared/IssuePlace.h"
#include "frontends/shared/Letterbox.h"
#include "frontends/shared/PromptText.h"
#include "frontends/shared/ScreenshotFolder.h"
#include "frontends/shared/SessionHost.h"
#include "frontends/shared/ShownPicture.h"
#include "frontends/window/Display.h"
#include "frontends/window/FatalEnd.h"
#include "frontends/window/KeyMap.h"
#include "frontends/window/LatencyMeter.h"
#include "frontends/window/Screenshot.h"
#include "frontends/window/TitleNotice.h"
#include "machine/VirtualPc.h"

namespace zx::window {

namespace {

// While the program is busy, the host's events are taken at most this often.
constexpr std::uint64_t PumpMicros = 1000;
// The longest sleep; an event ends it at once.
constexpr int LongestSleepMs = 250;
constexpr std::uint64_t CpuReportMicros = 10'000'000;

struct Closed {};

std::uint64_t NowMicros() {
    const std::uint64_t counter = SDL_GetPerformanceCounter();
    const std::uint64_t frequency = SDL_GetPerformanceFrequency();
    return counter / frequency * 1'000'000 + counter % frequency * 1'000'000 / frequency;
}

std::uint16_t ButtonBit(std::uint8_t button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return MouseLeftButton;
        case SDL_BUTTON_RIGHT:
            return MouseRightButton;
        case SDL_BUTTON_MIDDLE:
            return MouseMiddleButton;
        default:
            return 0;
    }
}

// A key whose layout character may follow as text input.
bool AwaitsText(const SDL_Keysym& key) {
    return (key.mod & (KMOD_CTRL | KMOD_ALT)) == 0 && key.sym >= 0x20 && key.sym != 0x7F &&
           (key.sym & SDLK_SCANCODE_MASK) == 0;
}

// The window as the front-end session's host: it takes the host's events
// (at most once a millisecond while the program is busy), shows the
// pictures the session presents (at most once a refresh: a picture that
// comes sooner waits for its turn) and sleeps until an event, the time the
// session asks for, a picture that is due or the title's notice ending.
class WindowSession final : public frontend::SessionHost {
  public:
    WindowSession(machine::VirtualPc& pc, std::filesystem::path saveDirectory,
                  const WindowSettings& settings, LatencyMeter* meter)
        : pc_(pc),
          saveDirectory_(std::move(saveDirectory)),
          host_(settings.host),
          meter_(meter),
          presented_(settings.presented),
          titled_(settings.titled) {}

    bool open();
    void attach(frontend::FrontEndSession& session) { session_ = &session; }

    std::uint64_t nowMicros() override { return NowMicros(); }
    void takeEvents(frontend::FrontEndSession& session) override;
    void sleepUntil(std::optional<std::uint64_t> wakeAt) override;
    void present(const frontend::ShownPicture& picture) override;
    void faceKey(frontend::FaceKey key) override;
    void polled(machine::PollKind kind) override;
    void keyDelivered(std::uint64_t eventAt) override;

  private:
    void pump();
    void handle(const SDL_Event& event);
    void handleKey(const SDL_KeyboardEvent& event);
    void handleWindow(const SDL_WindowEvent& event);
    void show(const frontend::ShownPicture& picture, std::uint64_t changes);
    void showIfDue();
    std::uint64_t presentDueAt() const { return presentedAt_ + display_.refreshMicros() * 9 / 10; }
    void reportCpu(std::uint64_t now);
    void tellOfSaves();
    void takeScreenshot();
    void notice(std::string title);
    void updateTitle();

    machine::VirtualPc& pc_;
    frontend::FrontEndSession* session_ = nullptr;
    const std::filesystem::path saveDirectory_;
    const frontend::HostPlaces& host_;
    bool toldWhereSavesGo_ = false;
    bool toldSaveFolderFailure_ = false;
    std::size_t filesNamedSeen_ = 0;
    TitleNotice title_;
    LatencyMeter* meter_;
    const std::function<void(const frontend::ShownPicture&)>& presented_;
    const std::function<void(const std::string&)>& titled_;
    Display display_;

    // A picture the session presented sooner than a refresh after the one before.
    const frontend::ShownPicture* waiting_ = nullptr;
    std::uint64_t waitingChanges_ = 0;
    std::uint64_t presentedAt_ = 0;
    std::uint64_t pumpedAt_ = 0;
    std::uint64_t cpuMarkAt_ = 0;
    std::clock_t cpuMark_ = 0;
};

bool WindowSession::open() {
    if (!display_.open()) {
        return false;
    }
    SDL_StartTextInput();
    cpuMarkAt_ = NowMicros();
    cpuMark_ = std::clock();
    return true;
}

void WindowSession::takeEvents(frontend::FrontEndSession& session) {
    session_ = &session;
    tellOfSaves();
    showIfDue();
    if (NowMicros() - pumpedAt_ >= PumpMicros) {
        pump();
    }
}

void WindowSession::polled(machine::PollKind kind) {
    if (meter_ != nullptr) {
        // A key read that finds a key after its poll takes it at once.
        if (kind == machine::PollKind::KeyRead && !pc_.keyboard().empty()) {
            meter_->keyRead(NowMicros(), pc_.screenChanges());
        }
        reportCpu(NowMicros());
    }
}

void WindowSession::keyDelivered(std::uint64_t eventAt) {
    if (meter_ != nullptr) {
        meter_->keyDelivered(eventAt);
    }
}

void WindowSession::pump() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        handle(event);
    }
    updateTitle();
    pumpedAt_ = NowMicros();
}

void WindowSession::sleepUntil(std::optional<std::uint64_t> wakeAt) {
    int timeout = LongestSleepMs;
    const std::uint64_t now = NowMicros();
    if (wakeAt) {
        timeout = std::min<int>(timeout,
                                static_cast<int>(*wakeAt > now ? (*wakeAt - now + 999) / 1000 : 0));
    }
    if (waiting_ != nullptr) {
        const std::uint64_t due = presentDueAt();
        timeout =
            std::min<int>(timeout, static_cast<int>(due > now ? (due - now + 999) / 1000 : 0));
    }
    if (const auto untilEnd = title_.untilEnd(SDL_GetTicks64())) {
        timeout = std::min<int>(timeout, static_cast<int>(*untilEnd));
    }
    SDL_Event event;
    if (timeout > 0 && SDL_WaitEventTimeout(&event, timeout) != 0) {
        handle(event);
    }
    pump();
    showIfDue();
}

void WindowSession::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            throw Closed{};
        case SDL_KEYDOWN:
            handleKey(event.key);
            break;
        case SDL_TEXTINPUT:
            session_->text(event.text.text);
            break;
        case SDL_MOUSEMOTION: {
            display_.updatePointer(event.motion.x, event.motion.y, pc_.video().graphicsMode());
            const frontend::IntPoint at = display_.screenPixel(event.motion.x, event.motion.y);
            session_->motion(at.x, at.y);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const frontend::IntPoint at = display_.screenPixel(event.button.x, event.button.y);
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                session_->press(ButtonBit(event.button.button), at.x, at.y);
            } else {
                session_->release(ButtonBit(event.button.button), at.x, at.y);
            }
            break;
        }
        case SDL_WINDOWEVENT:
            handleWindow(event.window);
            break;
        default:
            break;
    }
}

void WindowSession::handleKey(const SDL_KeyboardEvent& event) {
    const frontend::HostKey key = HostKeyOf(event.keysym);
    const frontend::FaceKey face = frontend::FaceKeyOf(key);
    if (face != frontend::FaceKey::None) {
        if (event.repeat == 0 || face == frontend::FaceKey::Quit) {
            faceKey(face);
        }
        return;
    }
    // The host's key repeat comes as further presses: the BIOS typematic.
    session_->key(key, AwaitsText(event.keysym));
}

void WindowSession::faceKey(frontend::FaceKey key) {
    switch (key) {
        case frontend::FaceKey::ToggleFullScreen:
            display_.toggleFullScreen();
            break;
        case frontend::FaceKey::Screenshot:
            takeScreenshot();
            break;
        case frontend::FaceKey::Quit:
            throw Closed{};
        case frontend::FaceKey::None:
            break;
    }
}

void WindowSession::handleWindow(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE:
            throw Closed{};
        case SDL_WINDOWEVENT_FOCUS_LOST:
            session_->releaseAll();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
            // The last whole picture again, as it is.
            display_.redraw();
            break;
        default:
            break;
    }
}

void WindowSession::present(const frontend::ShownPicture& picture) {
    // At most one picture a display refresh; with vsync the present itself
    // waits for the refresh, and this keeps the pace where there is none.
    if (display_.visible() && NowMicros() < presentDueAt()) {
        waiting_ = &picture;
        waitingChanges_ = pc_.screenChanges();
        return;
    }
    show(picture, pc_.screenChanges());
}

void WindowSession::showIfDue() {
    if (waiting_ != nullptr && NowMicros() >= presentDueAt()) {
        show(*waiting_, waitingChanges_);
    }
}

void WindowSession::show(const frontend::ShownPicture& picture, std::uint64_t changes) {
    waiting_ = nullptr;
    const std::uint64_t start = NowMicros();
    display_.show(picture);
    if (presented_) {
        presented_(picture);
    }
    presentedAt_ = NowMicros();
    if (meter_ != nullptr) {
        meter_->presented(start, presentedAt_, changes);
    }
    display_.updatePointer(pc_.video().graphicsMode());
}

void WindowSession::reportCpu(std::uint64_t now) {
    if (now - cpuMarkAt_ < CpuReportMicros) {
        return;
    }
    const std::clock_t cpu = std::clock();
    const double used = static_cast<double>(cpu - cpuMark_) / CLOCKS_PER_SEC;
    const double elapsed = static_cast<double>(now - cpuMarkAt_) / 1e6;
    std::cerr << std::fixed << std::setprecision(1) << "zandrex: CPU " << 100.0 * used / elapsed
              << "% of one core over the last " << elapsed << " s\n";
    cpuMarkAt_ = now;
    cpuMark_ = cpu;
}

// The terminal hears once where saved articles go, at the first file made,
// or that their folder could not be made; the title says where each saved
// file went. A file named and gone again (a save's temporary file, removed
// when the save failed) is no save.
void WindowSession::tellOfSaves() {
    if (!toldWhereSavesGo_ && pc_.files().createdCount() > 0) {
        toldWhereSavesGo_ = true;
        std::cerr << "zandrex: saved articles go to " << saveDirectory_.string() << "\n";
    }
    if (!toldSaveFolderFailure_ && pc_.files().directoryFailure()) {
        toldSaveFolderFailure_ = true;
        std::cerr << "zandrex: "
                  << frontend::SaveFolderWarning(saveDirectory_, pc_.files().directoryFailure())
                  << "\n";
        notice(Notice("cannot make " + host_.shown(saveDirectory_) + ": nothing can be saved"));
    }
    if (pc_.files().namedCount() == filesNamedSeen_) {
        return;
    }
    filesNamedSeen_ = pc_.files().namedCount();
    std::error_code error;
    if (std::filesystem::is_regular_file(pc_.files().lastNamed(), error)) {
        notice(FileNotice("saved", saveDirectory_ / pc_.files().lastNamed().filename(), host_));
    }
}

void WindowSession::takeScreenshot() {
    const std::filesystem::path folder = frontend::ScreenshotFolder(host_);
    std::string error;
    if (const auto file = SaveScreenshot(pc_, folder, error)) {
        std::cerr << "zandrex: screen saved as " << host_.shown(*file) << "\n";
        notice(FileNotice("screenshot", *file, host_));
    } else {
        std::cerr << "zandrex: no screenshot: " << error << "\n";
        notice(Notice("no screenshot: " + error));
    }
}

void WindowSession::notice(std::string title) {
    title_.show(std::move(title), SDL_GetTicks64());
    updateTitle();
}

void WindowSession::updateTitle() {
    if (const auto title = title_.update(SDL_GetTicks64())) {
        display_.setTitle(*title);
        if (titled_) {
            titled_(*title);
        }
    }
}

bool Measuring() {
    const char* value = std::getenv("ZANDREX_MEASURE");
    return value != nullptr && *value != '\0' && std::string(value) != "0";
}

// SDL runs on its offscreen or dummy driver when it finds no X11 or
// Wayland display (or none of the platform's own): a window there is never
// seen. Only a driver asked for by name (SDL_VIDEODRIVER) is taken as it is.
bool OnADisplay() {
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (asked != nullptr && *asked != '\0') {
        return true;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) {
        return false;
    }
    const std::string_view name = driver;
    return name != "offscreen" && name != "dummy" && name != "evdev";
}

}  // namespace

int RunInWindow(const std::function<void(Platform&)>& program, const WindowSettings& settings) {
    // The reader waits for a person; the desktop's screensaver may start.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::cerr << "zandrex: cannot start SDL: " << SDL_GetError() << "\n";
        return 1;
    }
    if (!OnADisplay()) {
        std::cerr << "zandrex: no display to open a window on (no X11 or Wayland connection); "
                     "zandrex-play runs the reader without one\n";
        SDL_Quit();
        return 1;
    }
    int status = 0;
    {
        std::optional<LatencyMeter> meter;
        if (Measuring()) {
            meter.emplace(std::cerr);
        }
        machine::VirtualPc pc(settings.pc);
        std::error_code error;
        const std::filesystem::path saves = std::filesystem::absolute(settings.pc.directory, error);
        WindowSession window(pc, error ? settings.pc.directory : saves, settings,
                             meter ? &*meter : nullptr);
        if (!window.open()) {
            std::cerr << "zandrex: cannot open a window: " << SDL_GetError() << "\n";
            SDL_Quit();
            return 1;
        }
        frontend::FrontEndSession session(pc, window);
        window.attach(session);
        try {
            const std::uint8_t exitCode = session.run(program);
            const std::string text = frontend::PromptText(pc);
            std::cout << text << std::flush;
            status = EndedOnFatalMessage(text) ? 1 : exitCode;
        } catch (const Closed&) {
            status = 0;
        }
        if (meter) {
            meter->summary();
        }
    }
    SDL_Quit();
    return status;
}

}  // namespace zx::window
