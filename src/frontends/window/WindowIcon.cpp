#include "frontends/window/WindowIcon.h"

#include <cstddef>
#include <cstdint>
#include <memory>

#include "frontends/window/WindowIconPixels.h"

namespace zx::window {

void SetWindowIcon(SDL_Window* window) {
    static_assert(sizeof icon::Pixels == std::size_t{icon::Side} * icon::Side);
    static_assert(sizeof icon::Palette == std::size_t{icon::PaletteSize} * 3);
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, icon::Side, icon::Side, 32, SDL_PIXELFORMAT_ARGB8888),
        SDL_FreeSurface);
    if (!surface || SDL_LockSurface(surface.get()) != 0) {
        return;
    }
    constexpr std::uint8_t Black[3] = {};
    auto* rows = static_cast<std::uint8_t*>(surface->pixels);
    for (int y = 0; y < icon::Side; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(rows + static_cast<std::ptrdiff_t>(y) *
                                                                surface->pitch);
        for (int x = 0; x < icon::Side; ++x) {
            const std::size_t index = icon::Pixels[static_cast<std::size_t>(y * icon::Side + x)];
            const std::uint8_t* rgb = index < std::size_t{icon::PaletteSize}
                                          ? &icon::Palette[index * 3]
                                          : Black;  // past the palette, as IndexedImage has it
            row[x] = 0xFF000000U | std::uint32_t{rgb[0]} << 16 | std::uint32_t{rgb[1]} << 8 |
                     std::uint32_t{rgb[2]};
        }
    }
    SDL_UnlockSurface(surface.get());
    SDL_SetWindowIcon(window, surface.get());
}

}  // namespace zx::window
