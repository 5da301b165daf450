// The game's SDL window: opening and closing it.
#include "sdl_window.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "picture_layout.h"
#include "sdl_display_errors.h"
#include "sdl_icon.h"

namespace {

struct GameWindow {
    SDL_Window* window = nullptr;
    std::string failure;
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

}  // namespace

bool openWindow(const std::string& title, int width, int height) {
    if (!hasVariable("DISPLAY") && !hasVariable("WAYLAND_DISPLAY") && !hasVariable("SDL_VIDEODRIVER")) {
        theWindow.failure = "no display to show it on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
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
        theWindow.failure = SDL_GetError();
        if (hasVariable("DISPLAY")) theWindow.failure += std::string(" (DISPLAY is ") + std::getenv("DISPLAY") + ")";
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (isHeadlessDriver(driver)) {
        theWindow.failure = std::string("no display to show it on (SDL found only its '") + (driver ? driver : "none") +
                        "' video driver)";
        SDL_Quit();
        return false;
    }
    SDL_Rect usable{0, 0, width, height};
    SDL_GetDisplayUsableBounds(0, &usable);
    const int scale = startScale(usable.w, usable.h);
    theWindow.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width * scale,
                                    height * scale, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (theWindow.window != nullptr) setWindowIcon(theWindow.window);
    // The picture goes straight into the window's own pixels: no renderer, no
    // graphics driver, no threads of SDL's own, and no second copy.
    if (theWindow.window == nullptr || SDL_GetWindowSurface(theWindow.window) == nullptr) {
        theWindow.failure = SDL_GetError();
        if (theWindow.window) SDL_DestroyWindow(theWindow.window);
        SDL_Quit();
        return false;
    }
    SDL_StartTextInput();
    // SDL_Init put SDL's own handler in place (it would reset display modes,
    // which the game never changes, then pass the error on): ours instead.
    installDisplayErrorHandlers();
    return true;
}

std::string_view windowFailure() { return theWindow.failure; }

SDL_Window* gameWindow() { return theWindow.window; }

void closeWindow() {
    SDL_DestroyWindow(theWindow.window);
    SDL_Quit();
}
