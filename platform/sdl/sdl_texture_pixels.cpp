// The window's pixels on Wayland, through a texture at the window's size in
// output pixels.
#include "sdl_texture_pixels.h"

#include <SDL.h>

#include <vector>

#include "sdl_showing.h"

namespace {

// Keeps the picture in memory at the renderer's output size and shows it through a streaming
// texture. startTexturePixels must make the renderer first; takeTexture then hands out the buffer,
// rebuilding it and the texture when the size changed, and putTexture uploads the given rectangles
// and presents. They share `own`, which textureRelease empties.
struct OwnTexture {
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    std::vector<std::uint32_t> pixels;  // what the texture holds, kept for the rows that did not change
    int width = 0;
    int height = 0;
};

OwnTexture own;

void freeTexture() {
    if (own.texture) SDL_DestroyTexture(own.texture);
    own.texture = nullptr;
    own.pixels = {};
    own.width = own.height = 0;
}

SinkPixels takeTexture() {
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(own.renderer, &width, &height) != 0 || width <= 0 || height <= 0) return {};
    const bool renewed = width != own.width || height != own.height || own.texture == nullptr;
    if (renewed) {
        freeTexture();
        // XRGB: the fourth byte is not alpha, so black is all zeros.
        own.texture = SDL_CreateTexture(own.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height);
        // freeTexture has left the size at zero and no texture, so the next call tries again.
        if (own.texture == nullptr) return {};
        SDL_SetTextureBlendMode(own.texture, SDL_BLENDMODE_NONE);
        own.pixels.assign(static_cast<std::size_t>(width) * height, 0);
        own.width = width;
        own.height = height;
    }
    return {own.pixels.data(), own.width * 4, own.width, own.height, takeExposure() || renewed};
}

std::uint32_t textureColour(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return std::uint32_t{red} << 16 | std::uint32_t{green} << 8 | blue;
}

void putTexture(const SinkRect* rects, int count, bool) {
    if (own.texture == nullptr || count == 0) return;
    for (int i = 0; i < count; ++i) {
        const SDL_Rect r{rects[i].x, rects[i].y, rects[i].width, rects[i].height};
        // The buffer keeps full rows, so a rectangle starts inside it: at width 800, x 10 and y 2
        // give pixel 2 * 800 + 10 = 1610.
        const std::uint32_t* from = own.pixels.data() + static_cast<std::size_t>(r.y) * own.width + r.x;
        SDL_UpdateTexture(own.texture, &r, from, own.width * 4);
    }
    // The whole texture is copied even for a small change, as the back buffer's contents are not
    // kept across a present.
    SDL_RenderCopy(own.renderer, own.texture, nullptr, nullptr);
    SDL_RenderPresent(own.renderer);
}

}  // namespace

bool startTexturePixels(SDL_Window* window) {
    own.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    return own.renderer != nullptr;
}

const PixelSink textureSink{textureColour, takeTexture, nullptr, putTexture};

void textureRelease() {
    // The texture goes first: destroying the renderer frees its textures too.
    freeTexture();
    if (own.renderer) SDL_DestroyRenderer(own.renderer);
    own.renderer = nullptr;
}
