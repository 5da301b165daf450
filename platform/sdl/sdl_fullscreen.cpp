// The game's SDL window going fullscreen and back.
#include "sdl_fullscreen.h"

#include <SDL.h>

#include <algorithm>

#include "sdl_window.h"
#include "x11_window_manager.h"

namespace {

// The size to go back to from a fullscreen of the game's own; 0 when the
// window is not in one. On a bare X server also its place, and whether the
// window covers the display itself.
struct WindowedSize {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    bool covering = false;
};

WindowedSize before;

// The window's top-left corner to (x, y) of the screen. SDL places a window
// by its frame; on a bare server a frame it still knows of is one of a
// window manager that has ended, and is not there.
void placeWindow(SDL_Window* window, int x, int y) {
    int top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right);
    SDL_SetWindowPosition(window, x + left, y + top);
}

// With no window manager, SDL's desktop fullscreen changes nothing on the X
// server but makes SDL believe the window is as large as the display, so that
// only a corner of the picture would show: the window itself covers the
// display instead, and SDL sees a plain window of that size.
void toggleCovering(SDL_Window* window) {
    if (before.covering) {
        SDL_SetWindowSize(window, before.width, before.height);
        placeWindow(window, before.left, before.top);
        before = WindowedSize{};
        return;
    }
    SDL_Rect display;
    if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window), 0), &display) != 0) return;
    SDL_GetWindowSize(window, &before.width, &before.height);
    SDL_GetWindowPosition(window, &before.left, &before.top);
    before.covering = true;
    placeWindow(window, display.x, display.y);
    SDL_SetWindowSize(window, display.w, display.h);
    SDL_RaiseWindow(window);
}

}  // namespace

void toggleFullscreen() {
    SDL_Window* window = gameWindow();
    if (before.covering || onBareXServer(window)) {
        toggleCovering(window);
        return;
    }
    const bool sdlFullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    // SDL does not see a fullscreen that the window manager made or ended on
    // its own (its shortcut, a tiling rule), and would skip a switch to the
    // state it believes the window is in: it is told the real one first.
    const bool fullscreen = windowManagerFullscreen(window).value_or(sdlFullscreen);
    // A fullscreen the window manager made is ended by the window manager
    // itself, which brings back the window's size and place: SDL 2.28 and
    // later (Debian 13's 2.32) would move the window to a place of its own
    // when told of it and then asked to end it.
    if (fullscreen && before.width == 0 && askWindowManagerToEndFullscreen(window)) return;
    if (fullscreen != sdlFullscreen) {
        SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
    if (fullscreen) {
        SDL_SetWindowFullscreen(window, 0);
        // Back to the size before a fullscreen of the game's own; from the
        // window manager's, the window manager brings back its own.
        if (before.width > 0) SDL_SetWindowSize(window, before.width, before.height);
        before.width = 0;
        before.height = 0;
    } else {
        SDL_GetWindowSize(window, &before.width, &before.height);
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
}

