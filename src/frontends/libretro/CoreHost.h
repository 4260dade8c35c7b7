#pragma once

// The libretro core's host of the front-end session: the reader runs as a
// ReaderRoutine, and each retro_run() is one frame of 1/60 s on a clock of
// frames, so the same input in the same frames gives the same pictures.
// A frame resumes the reader until it sleeps past the frame's time; the
// picture is handed over only when the session presented a new one (a
// finished screen), else the frame is a dupe. When the program has ended
// its closing text stays until a key or a button, then the core asks the
// front-end to shut down.

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <vector>

#include "frontends/libretro/LibretroApi.h"
#include "frontends/shared/FrontEndSession.h"
#include "frontends/shared/KeyTranslation.h"
#include "frontends/shared/ReaderRoutine.h"
#include "frontends/shared/SessionHost.h"
#include "machine/VirtualPc.h"
#include "platform/Platform.h"

namespace zx::libretro {

// What the front-end gave the core to call.
struct FrontEndCalls {
    retro_environment_t environment = nullptr;
    retro_video_refresh_t video = nullptr;
    retro_audio_sample_batch_t audio = nullptr;
    retro_input_poll_t inputPoll = nullptr;
    retro_input_state_t inputState = nullptr;
};

// A libretro key (keycode, the character it typed, its modifiers) as the
// session's host key; usage 0 for a key the PC keyboard lacks.
frontend::HostKey HostKeyOf(unsigned keycode, std::uint32_t character, std::uint16_t modifiers);

// The gamepad's buttons and the keys they stand for: the d-pad the
// arrows, A Enter, B Esc, X S, L Home, R End, Start Space.
struct PadButton {
    unsigned id;
    std::uint16_t usage;
    const char* description;
};
std::span<const PadButton> PadButtons();

class CoreHost final : public frontend::SessionHost {
  public:
    static constexpr unsigned FramesPerSecond = 60;
    static constexpr unsigned SampleRate = 44100;
    static constexpr int MaxWidth = 640;
    static constexpr int MaxHeight = 480;
    // A frame gives the reader at most this many turns, so a program that
    // never waits cannot hold the front-end.
    static constexpr int MaxTurnsPerFrame = 10000;

    // `calls` outlives the host.
    CoreHost(const FrontEndCalls& calls, const machine::VirtualPcOptions& options,
             std::function<void(Platform&)> program);
    ~CoreHost() override;

    // The keyboard callback.
    void keyboardEvent(bool down, unsigned keycode, std::uint32_t character,
                       std::uint16_t modifiers);
    // One retro_run().
    void runFrame();

    std::uint64_t nowMicros() override { return now_; }
    void takeEvents(frontend::FrontEndSession& session) override;
    void sleepUntil(std::optional<std::uint64_t> wakeAt) override;
    void present(const frontend::ShownPicture& picture) override;
    void faceKey(frontend::FaceKey key) override;
    void polled(machine::PollKind) override { routine_.giveBack(); }

  private:
    using Event = std::function<void(frontend::FrontEndSession&)>;

    void add(Event event, bool pressed);
    void readPad();
    void readMouse();
    void readPointer();
    void runReader();
    void handOver();

    // The front-end may set its calls after loading the content: they are
    // looked up at each use.
    const FrontEndCalls& calls_;
    std::function<void(Platform&)> program_;
    machine::VirtualPc pc_;
    frontend::FrontEndSession session_;

    std::mutex eventsMutex_;
    std::vector<Event> events_;
    bool pressedSinceEnd_ = false;

    std::uint64_t frames_ = 0;
    std::uint64_t now_ = 0;
    bool sleeping_ = false;
    std::optional<std::uint64_t> wakeAt_;
    bool ended_ = false;
    bool shutDownAsked_ = false;

    std::vector<std::uint32_t> frame_;
    int width_ = MaxWidth;
    int height_ = MaxHeight;
    int toldWidth_ = MaxWidth;
    int toldHeight_ = MaxHeight;
    bool newFrame_ = true;
    std::vector<std::int16_t> silence_;

    std::set<unsigned> keysDown_;  // the keyboard's, by libretro key
    std::uint32_t padHeld_ = 0;
    bool mouseKnown_ = false;
    int mouseX_ = 0;
    int mouseY_ = 0;
    std::uint16_t mouseHeld_ = 0;
    bool pointerHeld_ = false;
    int pointerX_ = 0;
    int pointerY_ = 0;

    // Last, so the reader is unwound before what it uses goes.
    frontend::ReaderRoutine routine_;
};

}  // namespace zx::libretro
