// The game's SDL window: opening and closing it.
#include "sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "display_answer.h"
#include "picture_layout.h"
#include "sdl_display_errors.h"
#include "sdl_icon.h"
#include "sdl_surface_pixels.h"
#include "sdl_texture_pixels.h"
#include "wayland_outputs.h"
#include "wayland_shm_pixels.h"
#include "x11_image_pixels.h"
#include "x11_window_manager.h"

namespace {

struct GameWindow {
    SDL_Window* window = nullptr;
    const PixelSink* pixelSink = nullptr;
    std::string failure;
    // The largest display's size: the window never grows past it.
    int widest = 0;
    int highest = 0;
    // Output pixels a unit of the window's size as last seen: on Wayland the
    // scale of the output it is drawn for.
    int drawnScale = 1;
};

GameWindow theWindow;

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

// The drivers SDL is to try, as the hint or SDL_VIDEODRIVER lists them.
std::string driverList() {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (asked != nullptr && *asked != 0) return asked;
    const char* hinted = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return hinted ? hinted : "";
}

// What the failure line says of where the window was to open.
std::string whereItWasToOpen() {
    std::string where = "video driver " + (driverList().empty() ? std::string("SDL's choice") : driverList());
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        if (hasVariable(name)) where += std::string(", ") + name + " " + std::getenv(name);
    }
    return " (" + where + ")";
}

// SDL's own reason, never empty.
std::string sdlReason() {
    const char* error = SDL_GetError();
    return error != nullptr && *error != 0 ? error : "SDL gave no reason";
}

// Asks each display system SDL is to try whether it answers, in SDL's order,
// before SDL waits on it for ever; on X picks the visual the window takes.
// One that is silent or closes the connection is passed over for the next
// (SDL is then told to skip it); false, with the failure said, when none
// answers and one is silent or closed, or the X screen cannot show the game.
// The one that answers is watched until the window is open.
bool displaysAnswer() {
    const std::string drivers = driverList();
    std::string silent;
    const auto unanswered = [&](DisplayAnswer answer, const char* variable) {
        if ((answer == DisplayAnswer::silent || answer == DisplayAnswer::closed) && silent.empty()) {
            silent = unansweredDisplay(answer, variable);
        }
    };
    for (std::size_t at = 0; at <= drivers.size();) {
        const std::size_t end = std::min(drivers.find(',', at), drivers.size());
        const std::string driver = drivers.substr(at, end - at);
        at = end + 1;
        DisplayAnswer answer = DisplayAnswer::absent;
        if (driver == "x11" && hasVariable("DISPLAY")) {
            const X11Screen screen = checkX11Screen();
            answer = screen.answer;
            if (answer == DisplayAnswer::answered && screen.visual == 0) {
                theWindow.failure = screen.refusal;
                return false;
            }
            if (answer == DisplayAnswer::answered) {
                // SDL's X11 driver takes the visual named here for its window.
                char visual[32];
                std::snprintf(visual, sizeof visual, "0x%lx", screen.visual);
                setenv("SDL_VIDEO_X11_VISUALID", visual, 1);
            }
            unanswered(answer, "DISPLAY");
        } else if (driver == "wayland") {
            const auto asked = std::chrono::steady_clock::now();
            answer = checkWaylandDisplay();
            if (answer == DisplayAnswer::answered) watchTheOpening("WAYLAND_DISPLAY", asked);
            unanswered(answer, "WAYLAND_DISPLAY");
        }
        if (answer == DisplayAnswer::answered) {
            if (!silent.empty()) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
            return true;
        }
    }
    theWindow.failure = silent;
    return silent.empty();  // nothing answered and nothing is silent: SDL says why
}

// The largest size any display shows.
void findLargestDisplay() {
    theWindow.widest = 0;
    theWindow.highest = 0;
    for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(display, &bounds) != 0) continue;
        theWindow.widest = std::max(theWindow.widest, bounds.w);
        theWindow.highest = std::max(theWindow.highest, bounds.h);
    }
}

// How long an X window manager has to say how large the window's frame is.
constexpr int framePatienceMs = 500;

// The frame around the window, once the window manager has put one on. On X
// it says so some time after the window is shown, in a property SDL reads
// with the events; a bare X server puts none.
void waitForFrame(int& top, int& left, int& bottom, int& right) {
    const bool frameComing = std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0 && !onBareXServer(theWindow.window);
    const Uint32 giveUp = SDL_GetTicks() + (frameComing ? framePatienceMs : 0);
    for (;;) {
        const bool known = SDL_GetWindowBordersSize(theWindow.window, &top, &left, &bottom, &right) == 0 &&
                           top + left + bottom + right > 0;
        if (known || SDL_TICKS_PASSED(SDL_GetTicks(), giveUp)) return;
        SDL_Delay(10);
        SDL_PumpEvents();  // the events stay queued for the service thread's loop
    }
}

// The window at the largest whole multiple that fits the usable area with its
// frame: the frame is known only once the window is shown, so the size is
// made again then if the frame leaves too little room.
void fitToUsableArea(int width, int height) {
    SDL_Rect usable{0, 0, width, height};
    SDL_GetDisplayUsableBounds(std::max(SDL_GetWindowDisplayIndex(theWindow.window), 0), &usable);
    int top = 0, left = 0, bottom = 0, right = 0;
    waitForFrame(top, left, bottom, right);
    const WindowSize size = openingSize(usable.w, usable.h, left + right, top + bottom);
    int now = 0, nowHigh = 0;
    SDL_GetWindowSize(theWindow.window, &now, &nowHigh);
    if (size.width == now && size.height == nowHigh) return;
    SDL_SetWindowSize(theWindow.window, size.width, size.height);
    SDL_SetWindowPosition(theWindow.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

// The window opened, as openWindow says, while a display that answered is
// watched.
bool openWatchedWindow(const std::string& title, int width, int height) {
    if (!hasVariable("DISPLAY") && !hasVariable("WAYLAND_DISPLAY") && !hasVariable("SDL_VIDEODRIVER")) {
        theWindow.failure = "no display to show it on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return false;
    }
    // Only the display systems the environment names are tried, so that a
    // display that does not answer is reported as such. Where both are, X11
    // comes first, as in SDL's own order.
    if (!hasVariable("SDL_VIDEODRIVER")) {
        std::string drivers = hasVariable("DISPLAY") ? "x11" : "";
        if (hasVariable("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // Ctrl+C in the console still ends the program
    // A touchscreen's fingers come as themselves, as on a phone's page,
    // never as SDL's own presses of the left button where they touch.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // Wayland sizes in the compositor's units, as SDL 2 gives them: sdl2-compat
    // (over SDL 3, Debian unstable) turns SDL 3's scaling to the display on by
    // default, in which the display's bounds and the window's size are output
    // pixels, and the window opened at twice its size at output scale 2. Its
    // default is set at SDL_Init over any hint of normal priority, so this one
    // overrides. SDL 2 has no such hint and ignores it.
    SDL_SetHintWithPriority("SDL_VIDEO_WAYLAND_SCALE_TO_DISPLAY", "0", SDL_HINT_OVERRIDE);
    // Before SDL_Init: SDL's X11 driver keeps the X error handler it finds
    // there and puts it back in SDL_Quit before it closes its connections.
    // Their last syncs can still bring in a refusal: of a wake-up message
    // that SDL sent to the window on its second connection just before the
    // window was destroyed (BadWindow for X_SendEvent, one ending in a few
    // hundred). Had SDL found the X library's default handler, that one would
    // get it, and it ends the process with exit(1) from the service thread.
    installDisplayErrorHandlers();
    if (!displaysAnswer()) return false;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        theWindow.failure = sdlReason() + whereItWasToOpen();
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (isHeadlessDriver(driver)) {
        theWindow.failure = std::string("no display to show it on (SDL found only its '") + (driver ? driver : "none") +
                            "' video driver)";
        SDL_Quit();
        return false;
    }
    // On X the window's pixels are plain memory shared with the X server, not
    // a texture of a graphics driver.
    const bool x11 = std::strcmp(driver, "x11") == 0;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    findLargestDisplay();
    SDL_Rect usable{0, 0, width, height};
    SDL_GetDisplayUsableBounds(0, &usable);
    const WindowSize size = openingSize(usable.w, usable.h, 0, 0);
    theWindow.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                        size.height, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (theWindow.window != nullptr) {
        setWindowIcon(theWindow.window);
        if (theWindow.widest > 0) SDL_SetWindowMaximumSize(theWindow.window, theWindow.widest, theWindow.highest);
        fitToUsableArea(width, height);
    }
    // On X the picture goes straight into the window's own pixels: no
    // renderer, no graphics driver, no threads of SDL's own, and no second
    // copy; where SDL cannot give them for the X visual (30 bits), the game's
    // own X image does. On Wayland SDL has no such pixels (its window surface
    // is a texture of its own, in the compositor's units): the game's own
    // shared memory buffers on SDL's surface, in output pixels, or where the
    // compositor offers none, its own texture.
    //
    // SDL 3 (sdl2-compat over SDL 3.4.18, Debian unstable) gives a 30-bit X
    // visual a window surface of 10 bits a colour, where SDL 2 gives none, and
    // what is drawn into it never shows: there too that visual takes the game's
    // own X image, and SDL's surface is left unused.
    const auto shownSurface = [&] {
        const SDL_Surface* surface = SDL_GetWindowSurface(theWindow.window);
        return surface != nullptr && !(x11 && __builtin_popcount(surface->format->Rmask) > 8);
    };
    const auto pixelsReady = [&] {
        if (std::strcmp(driver, "wayland") == 0) {
            theWindow.pixelSink = &shmSink;
            if (startShmPixels(theWindow.window)) return true;
            theWindow.pixelSink = &textureSink;
            return startTexturePixels(theWindow.window);
        }
        theWindow.pixelSink = &surfaceSink;
        if (shownSurface()) return true;
        theWindow.pixelSink = &x11ImageSink;
        return x11 && startX11Image(theWindow.window);
    };
    if (theWindow.window == nullptr || !pixelsReady()) {
        theWindow.failure = sdlReason() + whereItWasToOpen();
        if (theWindow.window) SDL_DestroyWindow(theWindow.window);
        theWindow.window = nullptr;
        SDL_Quit();
        return false;
    }
    watchWaylandOutputs(theWindow.window);
    SDL_StartTextInput();
    // SDL_Init put SDL's own handler in place (it would reset display modes,
    // which the game never changes, then pass the error on): ours instead.
    installDisplayErrorHandlers();
    return true;
}

}  // namespace

bool openWindow(const std::string& title, int width, int height) {
    const bool opened = openWatchedWindow(title, width, height);
    endTheWatch();
    return opened;
}

std::string_view windowFailure() { return theWindow.failure; }

SDL_Window* gameWindow() { return theWindow.window; }

const PixelSink& windowPixelSink() { return *theWindow.pixelSink; }

void displaysChanged() {
    findLargestDisplay();
    if (theWindow.widest > 0) SDL_SetWindowMaximumSize(theWindow.window, theWindow.widest, theWindow.highest);
    fitWindowToItsDisplay();
}

void fitWindowToItsDisplay() {
    if ((SDL_GetWindowFlags(theWindow.window) & SDL_WINDOW_FULLSCREEN) != 0) return;
    const int display = std::max(SDL_GetWindowDisplayIndex(theWindow.window), 0);
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(theWindow.window, &width, &height);
    int pixelWidth = 0;
    int pixelHeight = 0;
    SDL_GetWindowSizeInPixels(theWindow.window, &pixelWidth, &pixelHeight);
    SDL_Rect usable{};
    // On Wayland the compositor's own word on the output, which SDL 2.26 does
    // not follow once it has first seen it; the window is drawn at the scale
    // of the output it is on, which SDL follows sooner than the output's number.
    if (!waylandOutputUnits(display, width > 0 ? pixelWidth / width : 1, usable.w, usable.h) &&
        SDL_GetDisplayUsableBounds(display, &usable) != 0) {
        return;
    }
    if (width <= usable.w && height <= usable.h) return;
    const WindowSize size = openingSize(usable.w, usable.h, 0, 0);
    SDL_SetWindowSize(theWindow.window, size.width, size.height);
}

void windowResized() {
    int width = 0;
    int height = 0;
    int pixelWidth = 0;
    int pixelHeight = 0;
    SDL_GetWindowSize(theWindow.window, &width, &height);
    SDL_GetWindowSizeInPixels(theWindow.window, &pixelWidth, &pixelHeight);
    const int scale = width > 0 ? std::max(pixelWidth / width, 1) : 1;
    if (scale == theWindow.drawnScale) return;
    theWindow.drawnScale = scale;
    fitWindowToItsDisplay();
}

bool keepWindowWithinDisplays() {
    if (waylandOutputsChanged()) fitWindowToItsDisplay();
    if (theWindow.widest <= 0) return false;
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(theWindow.window, &width, &height);
    if (width <= theWindow.widest && height <= theWindow.highest) return false;
    SDL_SetWindowSize(theWindow.window, std::min(width, theWindow.widest), std::min(height, theWindow.highest));
    return true;
}

void closeWindow() {
    forgetWaylandOutputs();
    SDL_DestroyWindow(theWindow.window);
    SDL_Quit();
}
