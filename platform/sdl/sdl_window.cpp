// The game's SDL window: opening and closing it, its size and the displays,
// on every system (the system's own display in display_system.h).
#include "sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "display_system.h"
#include "opening_size.h"
#include "sdl_icon.h"
#include "wayland_outputs.h"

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

// SDL's own reason, never empty.
std::string sdlReason() {
    const char* error = SDL_GetError();
    return error != nullptr && *error != 0 ? error : "SDL gave no reason";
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
    const Uint32 giveUp = SDL_GetTicks() + (frameComesLater(theWindow.window) ? framePatienceMs : 0);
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
// made again then if the frame leaves too little room, and the window
// centred in the usable area with it.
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
    // Centred with its frame: SDL places the window by its inside, and its own
    // centring would put the title bar off the top of a screen it fills.
    const int x = usable.x + left + std::max(usable.w - size.width - left - right, 0) / 2;
    const int y = usable.y + top + std::max(usable.h - size.height - top - bottom, 0) / 2;
    SDL_SetWindowPosition(theWindow.window, x, y);
}

// The window opened, as openWindow says.
bool openWindowOnDisplay(const std::string& title, int width, int height) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // Ctrl+C in the console still ends the program
    // A touchscreen's fingers come as themselves, as on a phone's page,
    // never as SDL's own presses of the left button where they touch.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (!prepareDisplay(theWindow.failure)) return false;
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
    // The window's pixels are plain memory the system shows, not a texture of
    // a graphics driver, wherever the system gives them.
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
        theWindow.pixelSink = startWindowPixels(theWindow.window);
    }
    if (theWindow.window == nullptr || theWindow.pixelSink == nullptr) {
        theWindow.failure = sdlReason() + whereItWasToOpen();
        if (theWindow.window) SDL_DestroyWindow(theWindow.window);
        theWindow.window = nullptr;
        SDL_Quit();
        return false;
    }
    SDL_StartTextInput();
    displayOpened(theWindow.window);
    return true;
}

}  // namespace

bool openWindow(const std::string& title, int width, int height) {
    const bool opened = openWindowOnDisplay(title, width, height);
    openingOver(opened, theWindow.failure);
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
