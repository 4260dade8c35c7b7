#include "platform/window/Window.h"

#include <SDL.h>

#include <cstdint>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/VirtualPc.h"
#include "platform/play/ScreenImage.h"
#include "platform/window/KeyMap.h"

namespace zx::window {

namespace {

constexpr int Width = 640;
constexpr int Height = 480;
constexpr std::uint32_t FrameMilliseconds = 16;

struct Closed {};

struct SdlDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};

class Screen {
  public:
    bool open();
    // Takes the host's events into the virtual PC; throws Closed when the
    // window is closed. `wait` lets a key read idle instead of spinning.
    void pump(host::VirtualPc& pc, bool wait);
    void present(const host::VirtualPc& pc);

  private:
    void handle(const SDL_Event& event, host::VirtualPc& pc);

    std::unique_ptr<SDL_Window, SdlDeleter> window_;
    std::unique_ptr<SDL_Renderer, SdlDeleter> renderer_;
    std::unique_ptr<SDL_Texture, SdlDeleter> texture_;
    std::vector<std::uint32_t> pixels_ = std::vector<std::uint32_t>(Width * Height);
    std::uint16_t buttons_ = 0;
    std::uint32_t shownAt_ = 0;
};

bool Screen::open() {
    window_.reset(SDL_CreateWindow("ZANDREX #1", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   Width, Height, SDL_WINDOW_RESIZABLE));
    if (!window_) {
        return false;
    }
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
    if (!renderer_) {
        return false;
    }
    SDL_RenderSetLogicalSize(renderer_.get(), Width, Height);
    texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, Width, Height));
    SDL_StopTextInput();
    return texture_ != nullptr;
}

void Screen::handle(const SDL_Event& event, host::VirtualPc& pc) {
    switch (event.type) {
        case SDL_QUIT:
            throw Closed{};
        case SDL_KEYDOWN:
            if (const auto key = BiosKey(event.key.keysym)) {
                pc.pushKey(key->scanCode, key->character);
            }
            break;
        case SDL_MOUSEMOTION:
            pc.moveMouse(event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const std::uint16_t bit = event.button.button == SDL_BUTTON_LEFT     ? MouseLeftButton
                                      : event.button.button == SDL_BUTTON_RIGHT  ? MouseRightButton
                                      : event.button.button == SDL_BUTTON_MIDDLE ? MouseMiddleButton
                                                                                 : 0;
            buttons_ = event.type == SDL_MOUSEBUTTONDOWN ? buttons_ | bit : buttons_ & ~bit;
            pc.moveMouse(event.button.x, event.button.y);
            pc.setMouseButtons(buttons_);
            break;
        }
        default:
            break;
    }
}

void Screen::pump(host::VirtualPc& pc, bool wait) {
    SDL_Event event;
    if (wait && SDL_WaitEventTimeout(&event, static_cast<int>(FrameMilliseconds)) != 0) {
        handle(event, pc);
    }
    while (SDL_PollEvent(&event) != 0) {
        handle(event, pc);
    }
    const std::uint32_t now = SDL_GetTicks();
    if (now - shownAt_ >= FrameMilliseconds) {
        present(pc);
        shownAt_ = now;
    }
}

void Screen::present(const host::VirtualPc& pc) {
    const play::ScreenImage image = play::CaptureScreen(pc);
    // The 640x400 text screen is shown stretched to the window, as a monitor does.
    for (int y = 0; y < Height; ++y) {
        const int sourceY = y * image.height / Height;
        for (int x = 0; x < Width; ++x) {
            const auto& colour =
                image.palette[image.pixels[static_cast<std::size_t>(sourceY * image.width + x)]];
            pixels_[static_cast<std::size_t>(y * Width + x)] =
                0xFF000000U | std::uint32_t{colour[0]} << 16 | std::uint32_t{colour[1]} << 8 |
                colour[2];
        }
    }
    SDL_UpdateTexture(texture_.get(), nullptr, pixels_.data(), Width * 4);
    SDL_ShowCursor(pc.graphicsMode() ? SDL_DISABLE : SDL_ENABLE);
    SDL_RenderClear(renderer_.get());
    SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, nullptr);
    SDL_RenderPresent(renderer_.get());
}

// The text screen without the blank rows at its end.
std::string TrimmedScreen(const host::VirtualPc& pc) {
    std::string text = pc.textScreenUtf8();
    while (text.size() >= 2 && text[text.size() - 1] == '\n' && text[text.size() - 2] == '\n') {
        text.pop_back();
    }
    return text == "\n" ? std::string() : text;
}

}  // namespace

int RunInWindow(const std::function<void(Platform&)>& program) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::cerr << "zandrex: cannot start SDL: " << SDL_GetError() << "\n";
        return 1;
    }
    int status = 0;
    {
        Screen screen;
        if (!screen.open()) {
            std::cerr << "zandrex: cannot open a window: " << SDL_GetError() << "\n";
            SDL_Quit();
            return 1;
        }
        host::VirtualPc pc;
        pc.setPollHook([&screen, &pc](host::PollKind kind) {
            screen.pump(pc, kind == host::PollKind::KeyRead && pc.keysWaiting() == 0);
        });
        try {
            program(pc);
        } catch (const host::ProgramTerminated& terminated) {
            std::cout << TrimmedScreen(pc) << std::flush;
            status = terminated.exitCode;
        } catch (const Closed&) {
            status = 0;
        }
    }
    SDL_Quit();
    return status;
}

}  // namespace zx::window
