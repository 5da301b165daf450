// The window's pixels on Wayland: buffers of shared memory at the window's
// size in output pixels, put on SDL's own surface of the window, only the
// rows that changed copied and damaged. Through an SDL renderer each showing
// went through OpenGL (Mesa's software renderer without a graphics card): the
// whole window uploaded, drawn and swapped, some milliseconds a showing.
// Every function here is called on the window's service thread.
#pragma once

#include "backend_calls.h"

struct SDL_Window;

// Called once the window is open, on Wayland: finds the compositor's shared
// memory on SDL's connection. False when there is none (the texture's way
// then).
bool startShmPixels(SDL_Window* window);

// The sink of the buffers, made anew (black) when the window's size changed.
extern const PixelSink shmSink;

// Lets go of the buffers, before the window closes.
void shmRelease();
