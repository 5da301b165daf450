// Showing the shown page in the game's SDL window: the page through the
// palette into the window's own pixels, only the rows that changed.
#include "sdl_showing.h"

#include <SDL.h>

#include <cstring>

#include "../backend_calls.h"
#include "../graphics.h"
#include "../palette.h"
#include "picture_layout.h"
#include "sdl_window.h"

namespace {

struct WindowPixels {
    // The window's own pixels as last seen, and the picture's place in them.
    SDL_Surface* surface = nullptr;
    int surfaceWidth = 0;
    int surfaceHeight = 0;
    PictureArea area{};
    std::uint32_t colours[256] = {};  // the palette in the surface's pixel format
    SDL_Surface* staging = nullptr;   // for a surface that is not 32 bits a pixel
    bool wholeWindowStale = true;     // the bars too need putting on the screen

    // The page as last put on the screen, so that a refresh puts only the
    // rows that changed since.
    std::uint8_t lastShown[pageBytes] = {};
};

WindowPixels shown;

}  // namespace

namespace {

// A new surface (the window opened or changed size): the picture's place in
// it, the palette in its format, and black bars.
void fitPicture(SDL_Surface* surface) {
    shown.surface = surface;
    shown.surfaceWidth = surface->w;
    shown.surfaceHeight = surface->h;
    shown.area = pictureAreaIn(surface->w, surface->h);
    if (shown.staging) SDL_FreeSurface(shown.staging);
    shown.staging = nullptr;
    SDL_PixelFormat* format = surface->format;
    if (format->BytesPerPixel != 4) {
        shown.staging = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_ARGB8888);
        format = shown.staging->format;
    }
    for (int i = 0; i < 256; ++i) {
        const PaletteColour c = paletteColour(i);
        shown.colours[i] = SDL_MapRGB(format, c.red, c.green, c.blue);
    }
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    if (shown.staging) SDL_FillRect(shown.staging, nullptr, 0);
    shown.wholeWindowStale = true;
}

}  // namespace

namespace {

// Rows that changed are put on the screen in bands; bands closer than this
// are joined, and past the last band that may be had the rest is one band.
constexpr int bandGap = 8;
constexpr int bandLimit = 16;

struct RowBand {
    int first;
    int count;
};

// The bands of page rows that differ from what the screen shows; counts them.
int changedBands(const std::uint8_t* page, RowBand* bands) {
    int count = 0;
    int lastChanged = -bandGap - 1;
    for (int y = 0; y < screenHeight; ++y) {
        const std::size_t at = static_cast<std::size_t>(y) * screenWidth;
        if (std::memcmp(page + at, shown.lastShown + at, screenWidth) == 0) continue;
        if (count > 0 && (y - lastChanged <= bandGap || count == bandLimit)) {
            bands[count - 1].count = y - bands[count - 1].first + 1;
        } else {
            bands[count++] = {y, 1};
        }
        lastChanged = y;
    }
    return count;
}

}  // namespace

void showPage() {
    SDL_Surface* surface = SDL_GetWindowSurface(gameWindow());
    if (surface == nullptr) return;
    if (surface != shown.surface || surface->w != shown.surfaceWidth || surface->h != shown.surfaceHeight) {
        fitPicture(surface);
    }
    SDL_Surface* target = shown.staging ? shown.staging : surface;
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
    const PictureArea area = shown.area;
    const std::uint8_t* page = beginShowingPage();
    // At a whole multiple only the rows that changed are drawn and sent to the
    // X server: in a large window most of a refresh's cost is in the pixels.
    RowBand bands[bandLimit];
    const bool everything = shown.wholeWindowStale || shown.staging != nullptr || !isWholeMultiple(area);
    const int bandCount = everything ? 1 : changedBands(page, bands);
    if (everything) bands[0] = {0, screenHeight};
    SDL_Rect rects[bandLimit];
    const int scale = area.height / screenHeight;
    for (int b = 0; b < bandCount; ++b) {
        presentPageRows(page, shown.colours, target->pixels, target->pitch, area, bands[b].first, bands[b].count);
        const std::size_t at = static_cast<std::size_t>(bands[b].first) * screenWidth;
        std::memcpy(shown.lastShown + at, page + at, static_cast<std::size_t>(bands[b].count) * screenWidth);
        rects[b] = {area.left, area.top + bands[b].first * scale, area.width, bands[b].count * scale};
    }
    endShowingPage();
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    SDL_Rect picture{area.left, area.top, area.width, area.height};
    if (shown.staging) SDL_BlitSurface(shown.staging, &picture, surface, &picture);
    if (shown.wholeWindowStale) {
        SDL_UpdateWindowSurface(gameWindow());
        shown.wholeWindowStale = false;
    } else if (everything) {
        SDL_UpdateWindowSurfaceRects(gameWindow(), &picture, 1);
    } else if (bandCount > 0) {
        SDL_UpdateWindowSurfaceRects(gameWindow(), rects, bandCount);
    }
}

void windowExposed() { shown.wholeWindowStale = true; }

ShownPicture shownPicture() { return {shown.area, shown.surfaceWidth, shown.surfaceHeight}; }

void forgetSurface() {
    if (shown.staging) SDL_FreeSurface(shown.staging);
    shown.staging = nullptr;
    shown.surface = nullptr;
}
