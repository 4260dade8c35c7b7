#pragma once

// The window on the desktop, with its icon and title, and what is drawn in
// it: the picture scaled by whole multiples between black bars, the
// desktop's pointer hidden over it in graphics mode, full screen on request.
// It draws only when told to; the texture keeps the last picture shown, so a
// window the desktop asks to repaint gets that same whole picture again.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "frontends/shared/Letterbox.h"
#include "frontends/shared/ShownPicture.h"

namespace zx::window {

class Display {
  public:
    // The window, hidden until the first picture; false when SDL cannot
    // give a window or a renderer.
    bool open();

    // Uploads the picture and presents it; the first call shows the window.
    void show(const frontend::ShownPicture& picture);
    // Presents the last picture again, as it is.
    void redraw();
    void toggleFullScreen();
    void setTitle(const std::string& title);

    // The screen pixel under window coordinate (x, y).
    frontend::IntPoint screenPixel(int x, int y) const;
    // Hides the desktop's pointer while it is over the picture and the
    // program draws its own cursor there.
    void updatePointer(int x, int y, bool graphicsMode);
    // The same, for wherever the pointer is now, when it is over the window.
    void updatePointer(bool graphicsMode);

    bool visible() const { return visible_; }
    // The display's refresh period.
    std::uint64_t refreshMicros() const { return refreshMicros_; }

  private:
    struct SdlDeleter {
        void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
        void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
        void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
    };

    bool createRenderer();
    void sizeToDesktop();
    frontend::IntRect pictureRect() const;

    std::unique_ptr<SDL_Window, SdlDeleter> window_;
    std::unique_ptr<SDL_Renderer, SdlDeleter> renderer_;
    std::unique_ptr<SDL_Texture, SdlDeleter> graphicsTexture_;
    std::unique_ptr<SDL_Texture, SdlDeleter> textTexture_;
    SDL_Texture* shown_ = nullptr;  // the texture holding the picture on screen
    bool visible_ = false;
    bool pointerShown_ = true;
    std::uint64_t refreshMicros_ = 16'667;
};

}  // namespace zx::window
