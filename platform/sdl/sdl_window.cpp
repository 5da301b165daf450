// The game's SDL window.
#include "sdl_window.h"

#include <X11/Xlib.h>

#include <cstdlib>
#include <cstring>

#include "../backend_calls.h"
#include "../graphics.h"
#include "../present.h"

namespace {

struct GameWindow {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    std::string failure;
};

GameWindow shown;

// A driver that shows nothing is no window, unless it was asked for by name.
bool isHeadlessDriver(const char* driver) {
    if (driver == nullptr) return true;
    if (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0) return false;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return asked == nullptr || std::strcmp(asked, driver) != 0;
}

// A request the X server refuses (one about a window that is already gone,
// say, while the window closes) is no reason to end the game; by default the
// X library would end the process at once. Losing the display itself still
// ends it.
int ignoreRefusedRequest(Display*, XErrorEvent*) { return 0; }

void ignoreDisplayErrors() {
    if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) XSetErrorHandler(ignoreRefusedRequest);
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
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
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
    shown.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                    SDL_WINDOW_SHOWN);
    // A 640 x 480 picture a hundred times a second is no work for the software
    // renderer, which needs no graphics driver and starts no threads of its own.
    if (shown.window != nullptr) shown.renderer = SDL_CreateRenderer(shown.window, -1, SDL_RENDERER_SOFTWARE);
    if (shown.renderer != nullptr) {
        shown.texture = SDL_CreateTexture(shown.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                          screenWidth, screenHeight);
    }
    if (shown.texture == nullptr) {
        shown.failure = SDL_GetError();
        if (shown.renderer) SDL_DestroyRenderer(shown.renderer);
        if (shown.window) SDL_DestroyWindow(shown.window);
        SDL_Quit();
        return false;
    }
    SDL_StartTextInput();
    ignoreDisplayErrors();
    return true;
}

std::string_view windowFailure() { return shown.failure; }

void closeWindow() {
    SDL_DestroyTexture(shown.texture);
    SDL_DestroyRenderer(shown.renderer);
    SDL_DestroyWindow(shown.window);
    SDL_Quit();
}

void showPage() {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(shown.texture, nullptr, &pixels, &pitch) == 0) {
        convertPage(beginShowingPage(), pixels, pitch);
        endShowingPage();
        SDL_UnlockTexture(shown.texture);
    }
    SDL_RenderCopy(shown.renderer, shown.texture, nullptr, nullptr);
    SDL_RenderPresent(shown.renderer);
}

void updatePointer(int wheel) {
    int x = 0;
    int y = 0;
    const Uint32 sdlButtons = SDL_GetMouseState(&x, &y);
    const bool active = SDL_GetKeyboardFocus() == shown.window && SDL_GetMouseFocus() == shown.window;
    const bool onWindow = x >= 0 && x < screenWidth && y >= 0 && y < screenHeight;
    if (!active || !onWindow) {
        setPointerOff();
        return;
    }
    int buttons = 0;
    if (sdlButtons & SDL_BUTTON_LMASK) buttons |= 1;
    if (sdlButtons & SDL_BUTTON_RMASK) buttons |= 2;
    if (sdlButtons & SDL_BUTTON_MMASK) buttons |= 4;
    setPointer(x, y, wheel, buttons);
}

void hidePointer() { SDL_ShowCursor(SDL_DISABLE); }
