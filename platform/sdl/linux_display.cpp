// The window's opening on Linux: X11 or Wayland, each display asked first
// whether it answers, the X visual that shows the palette true, the pixels
// each display system takes, and the opening watched until it is over.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "display_answer.h"
#include "display_system.h"
#include "sdl_display_errors.h"
#include "sdl_surface_pixels.h"
#include "sdl_texture_pixels.h"
#include "wayland_outputs.h"
#include "wayland_shm_pixels.h"
#include "x11_image_pixels.h"
#include "x11_window_manager.h"

namespace {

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

// Asks each display system SDL is to try whether it answers, in SDL's order,
// before SDL waits on it for ever; on X picks the visual the window takes.
// One that is silent, closes the connection or answers in another protocol
// is passed over for the next (SDL is then told to skip it); false, with the
// failure said, when none answers and one is so, or the X screen cannot show
// the game.
// The one that answers is watched until the window is open.
bool displaysAnswer(std::string& failure) {
    const std::string drivers = driverList();
    std::string silent;
    const auto unanswered = [&](DisplayAnswer answer, const char* variable, const char* system) {
        if (answer != DisplayAnswer::answered && answer != DisplayAnswer::absent && silent.empty()) {
            silent = unansweredDisplay(answer, variable, system);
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
                failure = screen.refusal;
                return false;
            }
            if (answer == DisplayAnswer::answered) {
                // SDL's X11 driver takes the visual named here for its window.
                char visual[32];
                std::snprintf(visual, sizeof visual, "0x%lx", screen.visual);
                setenv("SDL_VIDEO_X11_VISUALID", visual, 1);
            }
            unanswered(answer, "DISPLAY", "an X server");
        } else if (driver == "wayland") {
            const auto asked = std::chrono::steady_clock::now();
            answer = checkWaylandDisplay();
            if (answer == DisplayAnswer::answered) watchTheOpening("WAYLAND_DISPLAY", asked);
            unanswered(answer, "WAYLAND_DISPLAY", "a Wayland compositor");
        }
        if (answer == DisplayAnswer::answered) {
            if (!silent.empty()) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
            return true;
        }
    }
    failure = silent;
    return silent.empty();  // nothing answered and nothing is silent: SDL says why
}

}  // namespace

bool prepareDisplay(std::string& failure) {
    if (!hasVariable("DISPLAY") && !hasVariable("WAYLAND_DISPLAY") && !hasVariable("SDL_VIDEODRIVER")) {
        failure = "no display to show it on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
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
    return displaysAnswer(failure);
}

std::string whereItWasToOpen() {
    std::string where = "video driver " + (driverList().empty() ? std::string("SDL's choice") : driverList());
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        if (hasVariable(name)) where += std::string(", ") + name + " " + std::getenv(name);
    }
    return " (" + where + ")";
}

bool frameComesLater(SDL_Window* window) {
    return std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0 && !onBareXServer(window);
}

// On X the picture goes straight into the window's own pixels: no renderer,
// no graphics driver, no threads of SDL's own, and no second copy; where SDL
// cannot give them for the X visual (30 bits), the game's own X image does.
// On Wayland SDL has no such pixels (its window surface is a texture of its
// own, in the compositor's units): the game's own shared memory buffers on
// SDL's surface, in output pixels, or where the compositor offers none, its
// own texture.
//
// SDL 3 (sdl2-compat over SDL 3.4.18, Debian unstable) gives a 30-bit X
// visual a window surface of 10 bits a colour, where SDL 2 gives none, and
// what is drawn into it never shows: there too that visual takes the game's
// own X image, and SDL's surface is left unused.
const PixelSink* startWindowPixels(SDL_Window* window) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (std::strcmp(driver, "wayland") == 0) {
        if (startShmPixels(window)) return &shmSink;
        return startTexturePixels(window) ? &textureSink : nullptr;
    }
    const bool x11 = std::strcmp(driver, "x11") == 0;
    const SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface != nullptr && !(x11 && __builtin_popcount(surface->format->Rmask) > 8)) return &surfaceSink;
    return x11 && startX11Image(window) ? &x11ImageSink : nullptr;
}

// On X11 and Wayland a fullscreen the window manager or the compositor
// changes is its own to make: the game follows it (sdl_fullscreen.cpp).
void fullscreenWindowChanged(SDL_Window*) {}

void displayOpened(SDL_Window* window) {
    watchWaylandOutputs(window);
    // SDL_Init put SDL's own handler in place (it would reset display modes,
    // which the game never changes, then pass the error on): ours instead.
    installDisplayErrorHandlers();
}

void openingOver(bool, std::string_view) { endTheWatch(); }
