// The window's pixels on Wayland: a buffer of the game's own at the window's
// size in output pixels, put on the screen through a texture of an SDL
// renderer. SDL 2.26's Wayland window surface is in the compositor's units,
// so that at an output scale of 2 it would be stretched; this one is drawn
// pixel for pixel. Every function here is called on the window's service
// thread.
#pragma once

#include "backend_calls.h"

struct SDL_Window;

// Called once the window is open, on a display system that is not X11: makes
// the renderer. False, with SDL's error set, when there is none.
bool startTexturePixels(SDL_Window* window);

// The sink of the pixels at the window's size in output pixels, made anew
// (black) when the size changed.
extern const PixelSink textureSink;

// Lets go of the pixels, the texture and the renderer, before the window closes.
void textureRelease();
