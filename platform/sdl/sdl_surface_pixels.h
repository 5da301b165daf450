// The window's pixels as SDL's window surface, on X: plain memory shared
// with the X server. Every function here is called on the window's service
// thread.
#pragma once

#include "backend_calls.h"

// The sink of the window surface. A surface of 32-bit pixels is drawn into
// straight; one of another size through a strip of 32-bit ones, a few page
// rows at a time, so that a refresh holds no second copy of the window.
extern const PixelSink surfaceSink;

// Lets go of the strip, before the window closes.
void surfaceRelease();
