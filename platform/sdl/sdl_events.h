// SDL's events as the game's input: keys held, the key queue, the wheel and
// the close request. Called on the window's service thread only.
#pragma once

#include <SDL.h>

// Takes in one event.
void takeEvent(const SDL_Event& event);

// Wheel notches turned since the window opened, away from the player positive.
int wheelNotches();
