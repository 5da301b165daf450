// Showing the shown page in the game's SDL window, through the pixel sink
// that its display system takes.
#include "sdl_showing.h"

#include <SDL.h>

#include "backend_calls.h"
#include "sdl_surface_pixels.h"
#include "sdl_texture_pixels.h"
#include "sdl_window.h"
#include "wayland_shm_pixels.h"
#include "x11_image_pixels.h"

namespace {

struct WindowShowing {
    bool exposed = true;  // the window's contents lost: the next showing puts all of it back
};

WindowShowing showing;

}  // namespace

void showPage() {
    touchTimeNow(SDL_GetTicks() / 1000.0);
    // A window made larger than any display (a bare X server obeys any
    // size) is brought back first: its pixels would be gigabytes.
    if (keepWindowWithinDisplays()) return;
    showShownPage(windowPixelSink());
}

void windowExposed() { showing.exposed = true; }

bool takeExposure() {
    const bool exposed = showing.exposed;
    showing.exposed = false;
    return exposed;
}

void forgetSurface() {
    surfaceRelease();
    x11ImageRelease();
    textureRelease();
    shmRelease();
}
