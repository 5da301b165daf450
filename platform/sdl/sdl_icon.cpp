// The icon's picture is drawn at build time (icon/), as palette indices; the
// window shows it through the palette, each pixel a square of iconScale.
#include "sdl_icon.h"

#include <array>
#include <cstdint>

#include "palette.h"

namespace {

#include "icon_picture.inc"

constexpr int iconScale = 4;
constexpr int iconSize = iconPictureSize * iconScale;

}  // namespace

void setWindowIcon(SDL_Window* window) {
    if (window == nullptr) return;
    std::array<std::uint32_t, iconSize * iconSize> pixels;
    const std::uint32_t* palette = paletteArgb();
    for (int y = 0; y < iconSize; ++y) {
        for (int x = 0; x < iconSize; ++x) {
            pixels[y * iconSize + x] = palette[iconPicture[(y / iconScale) * iconPictureSize + x / iconScale]];
        }
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), iconSize, iconSize, 32,
                                                              iconSize * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}
