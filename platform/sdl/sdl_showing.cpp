// Showing the shown page in the game's SDL window, through the pixel sink
// that its display system takes.
#include "sdl_showing.h"

#include "picture_layout.h"
#include "sdl_surface_pixels.h"
#include "sdl_texture_pixels.h"
#include "sdl_window.h"
#include "wayland_shm_pixels.h"
#include "x11_image_pixels.h"

namespace {

struct WindowShowing {
    bool exposed = true;  // the window's contents lost: the next showing puts all of it back
    int width = 0;        // the window's pixels as last shown
    int height = 0;
};

WindowShowing showing;

// The window's sink, with the size of each showing noted for the pointer.
SinkPixels takeNoted() {
    const SinkPixels pixels = windowPixelSink().take();
    if (pixels.pixels != nullptr) {
        showing.width = pixels.width;
        showing.height = pixels.height;
    }
    return pixels;
}

PixelSink noted{};

}  // namespace

void showPage() {
    // A window made larger than any display (a bare X server obeys any
    // size) is brought back first: its pixels would be gigabytes.
    if (keepWindowWithinDisplays()) return;
    noted = windowPixelSink();
    noted.take = takeNoted;
    showShownPage(noted);
}

void windowExposed() { showing.exposed = true; }

bool takeExposure() {
    const bool exposed = showing.exposed;
    showing.exposed = false;
    return exposed;
}

ShownPicture shownPicture() {
    return {pictureAreaIn(showing.width, showing.height), showing.width, showing.height};
}

void forgetSurface() {
    surfaceRelease();
    x11ImageRelease();
    textureRelease();
    shmRelease();
}
