// The game's SDL window going fullscreen and back.
#include "sdl_fullscreen.h"

#include <SDL.h>

#include "sdl_window.h"
#include "x11_window_manager.h"

namespace {

// The size to go back to from a fullscreen of the game's own; 0 when the
// window is not in one.
struct WindowedSize {
    int width = 0;
    int height = 0;
};

WindowedSize before;

}  // namespace

void toggleFullscreen() {
    SDL_Window* window = gameWindow();
    const bool sdlFullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    // SDL does not see a fullscreen that the window manager made or ended on
    // its own (its shortcut, a tiling rule), and would skip a switch to the
    // state it believes the window is in: it is told the real one first.
    const bool fullscreen = windowManagerFullscreen(window).value_or(sdlFullscreen);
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

