// The game's SDL window.
#include "sdl_window.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "../backend_calls.h"
#include "../graphics.h"
#include "../palette.h"
#include "../present.h"
#include "picture_layout.h"
#include "sdl_display_errors.h"
#include "sdl_icon.h"

namespace {

struct GameWindow {
    SDL_Window* window = nullptr;
    std::string failure;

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
    std::uint8_t lastShown[screenWidth * screenHeight] = {};

    int windowedWidth = 0;  // the size to go back to from fullscreen
    int windowedHeight = 0;
};

GameWindow shown;

// SDL's video drivers that show no window: one of them is no window, unless
// it was asked for by name. (evdev is the dummy driver reading the console's
// input devices.)
constexpr const char* headlessDrivers[] = {"offscreen", "dummy", "evdev"};

bool isHeadlessDriver(const char* driver) {
    if (driver == nullptr) return true;
    bool headless = false;
    for (const char* name : headlessDrivers) headless = headless || std::strcmp(driver, name) == 0;
    if (!headless) return false;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return asked == nullptr || std::strcmp(asked, driver) != 0;
}

bool hasVariable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != 0;
}

}  // namespace

bool openWindow(const std::string& title, int width, int height) {
    if (!hasVariable("DISPLAY") && !hasVariable("WAYLAND_DISPLAY") && !hasVariable("SDL_VIDEODRIVER")) {
        shown.failure = "no display to show it on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return false;
    }
    // Only the display systems the environment names are tried, so that a
    // display that does not answer is reported as such.
    if (!hasVariable("SDL_VIDEODRIVER")) {
        std::string drivers = hasVariable("DISPLAY") ? "x11" : "";
        if (hasVariable("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // Ctrl+C in the console still ends the program
    // The window's pixels are plain memory shared with the X server, not a
    // texture of a graphics driver.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Before SDL_Init: SDL's X11 driver keeps the X error handler it finds
    // there and puts it back in SDL_Quit before it closes its connections.
    // Their last syncs can still bring in a refusal: of a wake-up message
    // that SDL sent to the window on its second connection just before the
    // window was destroyed (BadWindow for X_SendEvent, one ending in a few
    // hundred). Had SDL found the X library's default handler, that one would
    // get it, and it ends the process with exit(1) from the service thread.
    installDisplayErrorHandlers();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        shown.failure = SDL_GetError();
        if (hasVariable("DISPLAY")) shown.failure += std::string(" (DISPLAY is ") + std::getenv("DISPLAY") + ")";
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (isHeadlessDriver(driver)) {
        shown.failure = std::string("no display to show it on (SDL found only its '") + (driver ? driver : "none") +
                        "' video driver)";
        SDL_Quit();
        return false;
    }
    SDL_Rect usable{0, 0, width, height};
    SDL_GetDisplayUsableBounds(0, &usable);
    const int scale = startScale(usable.w, usable.h);
    shown.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width * scale,
                                    height * scale, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (shown.window != nullptr) setWindowIcon(shown.window);
    // The picture goes straight into the window's own pixels: no renderer, no
    // graphics driver, no threads of SDL's own, and no second copy.
    if (shown.window == nullptr || SDL_GetWindowSurface(shown.window) == nullptr) {
        shown.failure = SDL_GetError();
        if (shown.window) SDL_DestroyWindow(shown.window);
        SDL_Quit();
        return false;
    }
    SDL_StartTextInput();
    // SDL_Init put SDL's own handler in place (it would reset display modes,
    // which the game never changes, then pass the error on): ours instead.
    installDisplayErrorHandlers();
    return true;
}

std::string_view windowFailure() { return shown.failure; }

void closeWindow() {
    if (shown.staging) SDL_FreeSurface(shown.staging);
    SDL_DestroyWindow(shown.window);
    SDL_Quit();
}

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
    SDL_Surface* surface = SDL_GetWindowSurface(shown.window);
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
        SDL_UpdateWindowSurface(shown.window);
        shown.wholeWindowStale = false;
    } else if (everything) {
        SDL_UpdateWindowSurfaceRects(shown.window, &picture, 1);
    } else if (bandCount > 0) {
        SDL_UpdateWindowSurfaceRects(shown.window, rects, bandCount);
    }
}

void windowExposed() { shown.wholeWindowStale = true; }

namespace {

// The 32-bit items (atoms, windows) of one X property of a window; empty if it has none.
std::vector<unsigned long> itemsOf(Display* display, ::Window window, const char* property, Atom type) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> items;
    if (XGetWindowProperty(display, window, XInternAtom(display, property, False), 0, 64, False, type, &actualType,
                           &format, &count, &after, &data) == Success &&
        data != nullptr) {
        if (actualType == type && format == 32) {
            const auto* values = reinterpret_cast<const unsigned long*>(data);  // 32-bit items come as longs
            items.assign(values, values + count);
        }
        XFree(data);
    }
    return items;
}

// Whether the window manager has the window fullscreen, as the window's
// _NET_WM_STATE says; nothing where no window manager that follows the EWMH
// looks after the window (a bare X server, or not X at all).
std::optional<bool> windowManagerFullscreen() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(shown.window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
    Display* display = info.info.x11.display;
    if (itemsOf(display, DefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).empty()) return std::nullopt;
    const Atom fullscreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
    for (unsigned long state : itemsOf(display, info.info.x11.window, "_NET_WM_STATE", XA_ATOM)) {
        if (state == fullscreen) return true;
    }
    return false;
}

}  // namespace

void toggleFullscreen() {
    const bool sdlFullscreen = (SDL_GetWindowFlags(shown.window) & SDL_WINDOW_FULLSCREEN) != 0;
    // SDL does not see a fullscreen that the window manager made or ended on
    // its own (its shortcut, a tiling rule), and would skip a switch to the
    // state it believes the window is in: it is told the real one first.
    const bool fullscreen = windowManagerFullscreen().value_or(sdlFullscreen);
    if (fullscreen != sdlFullscreen) {
        SDL_SetWindowFullscreen(shown.window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
    if (fullscreen) {
        SDL_SetWindowFullscreen(shown.window, 0);
        // Back to the size before a fullscreen of the game's own; from the
        // window manager's, the window manager brings back its own.
        if (shown.windowedWidth > 0) SDL_SetWindowSize(shown.window, shown.windowedWidth, shown.windowedHeight);
        shown.windowedWidth = 0;
        shown.windowedHeight = 0;
    } else {
        SDL_GetWindowSize(shown.window, &shown.windowedWidth, &shown.windowedHeight);
        SDL_SetWindowFullscreen(shown.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
}

void updatePointer(int wheel) {
    int x = 0;
    int y = 0;
    const Uint32 sdlButtons = SDL_GetMouseState(&x, &y);
    const bool active = SDL_GetKeyboardFocus() == shown.window && SDL_GetMouseFocus() == shown.window;
    // The pointer comes in the window's own units, which on a high-density
    // display are more than one pixel each.
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(shown.window, &windowWidth, &windowHeight);
    int pictureX = 0;
    int pictureY = 0;
    if (!active || windowWidth <= 0 || windowHeight <= 0 ||
        !picturePixelAt(shown.area, x * shown.surfaceWidth / windowWidth, y * shown.surfaceHeight / windowHeight,
                        pictureX, pictureY)) {
        setPointerOff();
        return;
    }
    int buttons = 0;
    if (sdlButtons & SDL_BUTTON_LMASK) buttons |= 1;
    if (sdlButtons & SDL_BUTTON_RMASK) buttons |= 2;
    if (sdlButtons & SDL_BUTTON_MMASK) buttons |= 4;
    setPointer(pictureX, pictureY, wheel, buttons);
}

void hidePointer() { SDL_ShowCursor(SDL_DISABLE); }
