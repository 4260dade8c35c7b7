#include "frontends/window/Display.h"

#include <algorithm>
#include <clocale>
#include <string_view>

#include "frontends/window/TitleNotice.h"
#include "frontends/window/WindowIcon.h"

namespace zx::window {

namespace {

// An OpenGL renderer whose GL is drawn by the processor.
bool RasterisedInSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr ||
        std::string_view(info.name).substr(0, 6) != "opengl" ||
        SDL_GL_GetCurrentContext() == nullptr) {
        return false;
    }
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned GlRenderer = 0x1F01;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (getString == nullptr) {
        return false;
    }
    const unsigned char* name = getString(GlRenderer);
    if (name == nullptr) {
        return false;
    }
    const std::string_view text(reinterpret_cast<const char*>(name));
    return text.find("llvmpipe") != std::string_view::npos ||
           text.find("softpipe") != std::string_view::npos ||
           text.find("Software Rasterizer") != std::string_view::npos;
}

}  // namespace

bool Display::open() {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // The mouse is never captured: the pointer stays the desktop's.
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
    // On Windows, as on macOS, window sizes in points and the drawable in
    // the screen's real pixels.
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_SCALING, "1");
    window_.reset(
        SDL_CreateWindow(WindowName, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         frontend::PictureWidth, frontend::PictureHeight,
                         SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window_ || !createRenderer()) {
        return false;
    }
    SetWindowIcon(window_.get());
    graphicsTexture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STREAMING, frontend::PictureWidth,
                                             frontend::PictureHeight));
    textTexture_.reset(
        SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                          frontend::ShownPicture::TextWidth, frontend::ShownPicture::TextHeight));
    if (!graphicsTexture_ || !textTexture_) {
        return false;
    }
    sizeToDesktop();
    SDL_SetWindowMinimumSize(window_.get(), frontend::PictureWidth / 2,
                             frontend::PictureHeight / 2);
    return true;
}

bool Display::createRenderer() {
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_PRESENTVSYNC));
    if (renderer_ && RasterisedInSoftware(renderer_.get())) {
        // OpenGL drawn by the processor (Mesa's llvmpipe, as under Xvfb or
        // in a virtual machine) has no vsync to give and wakes a pool of
        // threads at every present; SDL's own software renderer onto the
        // window's shared memory does the same for a third of the CPU.
        renderer_.reset();
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (!renderer_) {
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    return renderer_ != nullptr;
}

// The first window: the largest whole multiple that fits the desktop,
// counted in the drawable's pixels (finer than window units on HiDPI).
void Display::sizeToDesktop() {
    int windowW = 0;
    int windowH = 0;
    int pixelsW = 0;
    int pixelsH = 0;
    SDL_GetWindowSize(window_.get(), &windowW, &windowH);
    SDL_GetRendererOutputSize(renderer_.get(), &pixelsW, &pixelsH);
    const int display = std::max(SDL_GetWindowDisplayIndex(window_.get()), 0);
    SDL_Rect usable{0, 0, frontend::PictureWidth, frontend::PictureHeight};
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) {
        SDL_GetDisplayBounds(display, &usable);
    }
    if (windowW > 0 && windowH > 0 && pixelsW > 0 && pixelsH > 0) {
        const int scale =
            frontend::InitialScale(usable.w * pixelsW / windowW, usable.h * pixelsH / windowH);
        SDL_SetWindowSize(window_.get(), frontend::PictureWidth * scale * windowW / pixelsW,
                          frontend::PictureHeight * scale * windowH / pixelsH);
        const auto centred =
            static_cast<int>(SDL_WINDOWPOS_CENTERED_MASK | static_cast<unsigned>(display));
        SDL_SetWindowPosition(window_.get(), centred, centred);
    }
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
        refreshMicros_ = 1'000'000 / static_cast<std::uint64_t>(mode.refresh_rate);
    }
}

void Display::show(const frontend::ShownPicture& picture) {
    SDL_Texture* texture = picture.textMode() ? textTexture_.get() : graphicsTexture_.get();
    SDL_UpdateTexture(texture, nullptr, picture.pixels(), picture.width() * 4);
    shown_ = texture;
    if (!visible_) {
        // The window appears with its first picture already drawn.
        redraw();
        SDL_ShowWindow(window_.get());
        visible_ = true;
    }
    redraw();
}

void Display::redraw() {
    if (shown_ == nullptr) {
        return;
    }
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer_.get());
    const frontend::IntRect rect = pictureRect();
    const SDL_Rect target{rect.x, rect.y, rect.w, rect.h};
    SDL_RenderCopy(renderer_.get(), shown_, nullptr, &target);
    SDL_RenderPresent(renderer_.get());
}

void Display::setTitle(const std::string& title) {
    // SDL's titles are UTF-8, and X11 hands them to the window manager
    // through the C library's character type: in the "C" locale a program
    // runs in, a title beyond ASCII (the notices' em dash, a folder's
    // accents) never reaches _NET_WM_NAME. A UTF-8 one is taken for such a
    // title only, so that a plain title stays a plain STRING for the older
    // tools that read WM_NAME.
    const bool ascii = std::all_of(title.begin(), title.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    const char* current = ascii ? nullptr : std::setlocale(LC_CTYPE, nullptr);
    const std::string previous = current != nullptr ? current : "";
    const bool switched = !ascii && std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr;
    SDL_SetWindowTitle(window_.get(), title.c_str());
    if (switched) {
        std::setlocale(LC_CTYPE, previous.c_str());
    }
}

void Display::toggleFullScreen() {
    const bool full = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

frontend::IntRect Display::pictureRect() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
    return frontend::FitPicture(width, height);
}

frontend::IntPoint Display::screenPixel(int x, int y) const {
    int windowW = 0;
    int windowH = 0;
    int pixelsW = 0;
    int pixelsH = 0;
    SDL_GetWindowSize(window_.get(), &windowW, &windowH);
    SDL_GetRendererOutputSize(renderer_.get(), &pixelsW, &pixelsH);
    return frontend::ScreenPixel(frontend::FitPicture(pixelsW, pixelsH),
                                 frontend::IntPoint{windowW, windowH},
                                 frontend::IntPoint{pixelsW, pixelsH}, frontend::IntPoint{x, y});
}

void Display::updatePointer(int x, int y, bool graphicsMode) {
    const frontend::IntPoint at = screenPixel(x, y);
    const bool over =
        at.x >= 0 && at.x < frontend::PictureWidth && at.y >= 0 && at.y < frontend::PictureHeight;
    const bool show = !(over && graphicsMode);
    if (show != pointerShown_) {
        SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
        pointerShown_ = show;
    }
}

void Display::updatePointer(bool graphicsMode) {
    if (SDL_GetMouseFocus() != window_.get()) {
        return;
    }
    int x = 0;
    int y = 0;
    SDL_GetMouseState(&x, &y);
    updatePointer(x, y, graphicsMode);
}

}  // namespace zx::window
