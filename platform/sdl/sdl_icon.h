// The window's icon: the same picture as the game's desktop icon.
#pragma once

#include <SDL.h>

// Called by the service thread once the window is created: gives it the icon.
// A window that cannot have it simply shows none.
void setWindowIcon(SDL_Window* window);
