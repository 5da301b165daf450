// The window's pixels as an X image of the game's own, for an X visual that
// SDL cannot give a surface of (TrueColor of 30 bits, with 10 to a colour):
// the page is drawn straight into it in the visual's own pixel words, so its
// colours are exact. X11 only; every function here is called on the window's
// service thread.
#pragma once

#include "backend_calls.h"

struct SDL_Window;

// Called once the window is open, when SDL gives it no surface: true when the
// window's visual is TrueColor with 32 bits a pixel, so that the game's own
// image can stand in for SDL's.
bool startX11Image(SDL_Window* window);

// The sink of the image at the window's size, made anew (black) when the
// size changed.
extern const PixelSink x11ImageSink;

// Lets go of the image, before the window closes.
void x11ImageRelease();
