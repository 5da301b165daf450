// The pointer over the game's SDL window, in the window's pixels.
#include "sdl_pointer.h"

#include <SDL.h>

#include "backend_calls.h"
#include "sdl_window.h"

void updatePointerButtons(unsigned sdlButtons) {
    SDL_Window* window = gameWindow();
    int x = 0;
    int y = 0;
    SDL_GetMouseState(&x, &y);
    const bool active = SDL_GetKeyboardFocus() == window && SDL_GetMouseFocus() == window;
    const WindowScale scale = windowScale();
    if (!active || scale.unitsWide <= 0 || scale.unitsHigh <= 0) {
        setPointerOff();
        return;
    }
    int buttons = 0;
    if (sdlButtons & SDL_BUTTON_LMASK) buttons |= 1;
    if (sdlButtons & SDL_BUTTON_RMASK) buttons |= 2;
    if (sdlButtons & SDL_BUTTON_MMASK) buttons |= 4;
    setPointer(x * scale.pixelsWide / scale.unitsWide, y * scale.pixelsHigh / scale.unitsHigh, buttons);
}

// The pointer and a finger come in the window's own units, which on a
// high-density display are more than one pixel each.
WindowScale windowScale() {
    WindowScale scale{};
    SDL_GetWindowSize(gameWindow(), &scale.unitsWide, &scale.unitsHigh);
    SDL_GetWindowSizeInPixels(gameWindow(), &scale.pixelsWide, &scale.pixelsHigh);
    return scale;
}

void hidePointer() { SDL_ShowCursor(SDL_DISABLE); }
