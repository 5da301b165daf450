// SDL's events as the game's input: keys, typed text, the pointer, the
// focus and the close request. Called on the window's service thread only.
#pragma once

#include <SDL.h>

// Takes in one event.
void takeEvent(const SDL_Event& event);

// The pointer as it is once the events that came have been taken in, and
// when the window opens: its place and the buttons.
void takePointer();
