// The pointer over the game's SDL window, mapped back to picture pixels.
#include "sdl_pointer.h"

#include <SDL.h>

#include "backend_calls.h"
#include "picture_layout.h"
#include "sdl_showing.h"
#include "sdl_window.h"

void updatePointerButtons(unsigned sdlButtons) {
    SDL_Window* window = gameWindow();
    const ShownPicture picture = shownPicture();
    int x = 0;
    int y = 0;
    SDL_GetMouseState(&x, &y);
    const bool active = SDL_GetKeyboardFocus() == window && SDL_GetMouseFocus() == window;
    // The pointer comes in the window's own units, which on a high-density
    // display are more than one pixel each.
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    int pictureX = 0;
    int pictureY = 0;
    if (!active || windowWidth <= 0 || windowHeight <= 0 ||
        !picturePixelAt(picture.area, x * picture.surfaceWidth / windowWidth, y * picture.surfaceHeight / windowHeight,
                        pictureX, pictureY)) {
        setPointerOff();
        return;
    }
    int buttons = 0;
    if (sdlButtons & SDL_BUTTON_LMASK) buttons |= 1;
    if (sdlButtons & SDL_BUTTON_RMASK) buttons |= 2;
    if (sdlButtons & SDL_BUTTON_MMASK) buttons |= 4;
    setPointer(pictureX, pictureY, buttons);
}

void hidePointer() { SDL_ShowCursor(SDL_DISABLE); }
