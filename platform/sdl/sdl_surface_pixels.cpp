// The window's pixels as SDL's window surface.
#include "sdl_surface_pixels.h"

#include <SDL.h>

#include <algorithm>

#include "graphics.h"
#include "present.h"
#include "sdl_showing.h"
#include "sdl_window.h"

namespace {

// Pixels of another size than 32 bits are drawn this many page rows at a
// time into the strip and converted from there.
constexpr int stripPageRows = 8;

struct WindowSurface {
    SDL_Surface* surface = nullptr;
    int width = 0;
    int height = 0;
    SDL_Surface* strip = nullptr;  // for a surface that is not 32 bits a pixel
    bool locked = false;
};

WindowSurface own;

void freeStrip() {
    if (own.strip) SDL_FreeSurface(own.strip);
    own.strip = nullptr;
}

// The strip's pixels are ARGB8888, whatever the surface's.
std::uint32_t surfaceColour(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    if (own.surface->format->BytesPerPixel == 4) return SDL_MapRGB(own.surface->format, red, green, blue);
    return 0xFF000000u | std::uint32_t{red} << 16 | std::uint32_t{green} << 8 | blue;
}

SinkPixels takeSurface() {
    SDL_Surface* surface = SDL_GetWindowSurface(gameWindow());
    if (surface == nullptr) return {};
    const bool renewed = surface != own.surface || surface->w != own.width || surface->h != own.height;
    if (renewed) {
        own.surface = surface;
        own.width = surface->w;
        own.height = surface->h;
        freeStrip();
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    }
    // Blits from the strip need the surface unlocked.
    if (surface->format->BytesPerPixel == 4 && SDL_MUSTLOCK(surface)) {
        if (SDL_LockSurface(surface) != 0) return {};
        own.locked = true;
    }
    return {surface->pixels, surface->pitch, surface->w, surface->h, takeExposure() || renewed};
}

void drawSurfaceRows(const std::uint8_t* page, const std::uint32_t* colours, PictureArea area, int firstRow,
                     int rowCount) {
    if (own.surface->format->BytesPerPixel == 4) {
        presentPageRows(page, colours, own.surface->pixels, own.surface->pitch, area, firstRow, rowCount);
        return;
    }
    // The strip is as wide as the picture, at the place the shared code gave.
    const int stripRows = stripPageRows * std::max(area.height / screenHeight, 1);
    if (own.strip && (own.strip->w != area.width || own.strip->h != stripRows)) freeStrip();
    if (!own.strip) own.strip = SDL_CreateRGBSurfaceWithFormat(0, area.width, stripRows, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!own.strip) return;
    for (int first = firstRow; first < firstRow + rowCount; first += stripPageRows) {
        const int count = std::min(stripPageRows, firstRow + rowCount - first);
        const OutputRows rows = outputRowsOf(area, first, count);
        // The strip's first row is the first output row of these page rows.
        const PictureArea inStrip{0, -rows.first, area.width, area.height};
        presentPageRows(page, colours, own.strip->pixels, own.strip->pitch, inStrip, first, count);
        SDL_Rect from{0, 0, area.width, rows.count};
        SDL_Rect to{area.left, area.top + rows.first, area.width, rows.count};
        SDL_BlitSurface(own.strip, &from, own.surface, &to);
    }
}

void putSurface(const SinkRect* rects, int count, bool whole) {
    if (own.locked) SDL_UnlockSurface(own.surface);
    own.locked = false;
    if (whole) {
        SDL_UpdateWindowSurface(gameWindow());
    } else if (count > 0) {
        SDL_Rect sdlRects[sinkRectLimit];
        for (int i = 0; i < count; ++i) sdlRects[i] = {rects[i].x, rects[i].y, rects[i].width, rects[i].height};
        SDL_UpdateWindowSurfaceRects(gameWindow(), sdlRects, count);
    }
}

}  // namespace

const PixelSink surfaceSink{surfaceColour, takeSurface, drawSurfaceRows, putSurface};

void surfaceRelease() {
    freeStrip();
    own = WindowSurface{};
}
