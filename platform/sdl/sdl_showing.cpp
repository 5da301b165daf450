// Showing the shown page in the game's SDL window: the page through the
// palette into the window's own pixels, only the rows that changed.
#include "sdl_showing.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "backend_calls.h"
#include "graphics.h"
#include "palette.h"
#include "picture_layout.h"
#include "sdl_texture_pixels.h"
#include "sdl_window.h"
#include "x11_image_pixels.h"

namespace {

// Pixels of another size than 32 bits are drawn this many page rows at a
// time into a strip of 32-bit ones and converted from there: a refresh holds
// no second copy of the window.
constexpr int stripPageRows = 8;

struct WindowPixels {
    // The window's own pixels as last seen, and the picture's place in them.
    SDL_Surface* surface = nullptr;  // null when the game's own X image or texture holds them
    int width = 0;
    int height = 0;
    PictureArea area{};
    std::uint32_t colours[256] = {};  // the palette in the pixels' format
    SDL_Surface* strip = nullptr;     // for a surface that is not 32 bits a pixel
    bool wholeWindowStale = true;     // the bars too need putting on the screen

    // The page as last put on the screen, so that a refresh puts only the
    // rows that changed since.
    std::uint8_t lastShown[pageBytes] = {};
};

WindowPixels shown;

// Where a refresh draws: the window's pixels, or the strip.
struct Drawing {
    void* pixels;
    int pitch;
};

void freeStrip() {
    if (shown.strip) SDL_FreeSurface(shown.strip);
    shown.strip = nullptr;
}

// New pixels (the window opened or changed size): the picture's place in
// them, the palette in their format, and black bars.
void fitPicture(SDL_Surface* surface, int width, int height) {
    shown.surface = surface;
    shown.width = width;
    shown.height = height;
    shown.area = pictureAreaIn(width, height);
    freeStrip();
    const PictureArea& area = shown.area;
    for (int i = 0; i < 256; ++i) {
        const PaletteColour c = paletteColour(i);
        shown.colours[i] = surface           ? SDL_MapRGB(surface->format, c.red, c.green, c.blue)
                           : usesX11Image() ? x11ImageColour(c.red, c.green, c.blue)
                                            : textureColour(c.red, c.green, c.blue);
    }
    if (surface && surface->format->BytesPerPixel != 4) {
        const int stripRows = stripPageRows * std::max(area.height / screenHeight, 1);
        shown.strip = SDL_CreateRGBSurfaceWithFormat(0, area.width, stripRows, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int i = 0; i < 256; ++i) {
            const PaletteColour c = paletteColour(i);
            shown.colours[i] = shown.strip ? SDL_MapRGB(shown.strip->format, c.red, c.green, c.blue) : 0;
        }
    }
    if (surface) {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    } else if (usesX11Image()) {
        x11ImageClear();
    }  // a texture's pixels are black when made
    shown.wholeWindowStale = true;
}

// Page rows firstRow to firstRow + rowCount - 1 into the window's pixels.
void drawRows(const std::uint8_t* page, Drawing into, int firstRow, int rowCount) {
    const PictureArea area = shown.area;
    if (!shown.strip) {
        presentPageRows(page, shown.colours, into.pixels, into.pitch, area, firstRow, rowCount);
        return;
    }
    for (int first = firstRow; first < firstRow + rowCount; first += stripPageRows) {
        const int count = std::min(stripPageRows, firstRow + rowCount - first);
        const OutputRows rows = outputRowsOf(area, first, count);
        // The strip's first row is the first output row of these page rows.
        const PictureArea inStrip{0, -rows.first, area.width, area.height};
        presentPageRows(page, shown.colours, shown.strip->pixels, shown.strip->pitch, inStrip, first, count);
        SDL_Rect from{0, 0, area.width, rows.count};
        SDL_Rect to{area.left, area.top + rows.first, area.width, rows.count};
        SDL_BlitSurface(shown.strip, &from, shown.surface, &to);
    }
}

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

// The window's pixels for this refresh, fitted anew when they changed;
// false when there are none to draw into.
bool takePixels(Drawing& into) {
    SDL_Window* window = gameWindow();
    if (usesTexturePixels()) {
        bool renewed = false;
        const TexturePixels pixels = texturePixels(renewed);
        if (pixels.pixels == nullptr) return false;
        if (renewed || shown.width != pixels.width || shown.height != pixels.height) {
            fitPicture(nullptr, pixels.width, pixels.height);
        }
        into = {pixels.pixels, pixels.pitch};
        return true;
    }
    if (usesX11Image()) {
        int width = 0;
        int height = 0;
        SDL_GetWindowSizeInPixels(window, &width, &height);
        X11ImagePixels image{};
        const bool renewed = x11ImageOfSize(width, height, image);
        if (image.pixels == nullptr) return false;
        if (renewed || shown.width != width || shown.height != height) fitPicture(nullptr, width, height);
        into = {image.pixels, image.pitch};
        return true;
    }
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr) return false;
    if (surface != shown.surface || surface->w != shown.width || surface->h != shown.height) {
        fitPicture(surface, surface->w, surface->h);
    }
    if (shown.strip == nullptr && surface->format->BytesPerPixel != 4) return false;
    // Blits from the strip need the surface unlocked.
    if (!shown.strip && SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    into = {surface->pixels, surface->pitch};
    return true;
}

void putOnScreen(const SDL_Rect* rects, int count) {
    if (usesTexturePixels()) {
        texturePut(rects, count);
    } else if (!shown.surface) {
        x11ImagePut(rects, count);
    } else if (rects == nullptr) {
        SDL_UpdateWindowSurface(gameWindow());
    } else {
        SDL_UpdateWindowSurfaceRects(gameWindow(), rects, count);
    }
}

}  // namespace

void showPage() {
    // A window made larger than any display (a bare X server obeys any
    // size) is brought back first: its pixels would be gigabytes.
    if (keepWindowWithinDisplays()) return;
    Drawing into{};
    if (!takePixels(into)) return;
    const PictureArea area = shown.area;
    const std::uint8_t* page = beginShowingPage();
    // At a whole multiple only the rows that changed are drawn and sent to the
    // display: in a large window most of a refresh's cost is in the pixels.
    RowBand bands[bandLimit];
    const bool everything = shown.wholeWindowStale || !isWholeMultiple(area);
    const int bandCount = everything ? 1 : changedBands(page, bands);
    if (everything) bands[0] = {0, screenHeight};
    SDL_Rect rects[bandLimit];
    for (int b = 0; b < bandCount; ++b) {
        drawRows(page, into, bands[b].first, bands[b].count);
        const std::size_t at = static_cast<std::size_t>(bands[b].first) * screenWidth;
        std::memcpy(shown.lastShown + at, page + at, static_cast<std::size_t>(bands[b].count) * screenWidth);
        const OutputRows rows = outputRowsOf(area, bands[b].first, bands[b].count);
        rects[b] = {area.left, area.top + rows.first, area.width, rows.count};
    }
    endShowingPage();
    if (shown.surface && !shown.strip && SDL_MUSTLOCK(shown.surface)) SDL_UnlockSurface(shown.surface);
    if (shown.wholeWindowStale) {
        const SDL_Rect whole{0, 0, shown.width, shown.height};
        putOnScreen(shown.surface ? nullptr : &whole, 1);
        shown.wholeWindowStale = false;
    } else if (bandCount > 0) {
        putOnScreen(rects, bandCount);
    }
}

void windowExposed() { shown.wholeWindowStale = true; }

ShownPicture shownPicture() { return {shown.area, shown.width, shown.height}; }

void forgetSurface() {
    freeStrip();
    x11ImageRelease();
    textureRelease();
    shown.surface = nullptr;
}
