#pragma once

// The window's own icon: the Z of the title's logo, as the desktop entry's
// icon is cut, given to the window manager through SDL.

#include <SDL.h>

namespace zx::window {

// Sets the icon; a window that cannot have it keeps the desktop's default.
void SetWindowIcon(SDL_Window* window);

}  // namespace zx::window
