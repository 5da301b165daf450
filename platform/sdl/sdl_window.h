// The game's SDL window: opening and closing it. Every function here is
// called on the window's service thread only.
#pragma once

#include <string>
#include <string_view>

#include "backend_calls.h"

struct SDL_Window;

// Opens the window with this title at the largest whole multiple of width x
// height that fits the display's usable area with the window's frame (all of
// it, on a smaller display). Returns false, with the reason in windowFailure,
// when there is no display to show it on, or it does not answer.
bool openWindow(const std::string& title, int width, int height);

// Why openWindow failed.
std::string_view windowFailure();

// The open window, for showing a page in it, its fullscreen and its pointer.
SDL_Window* gameWindow();

// The pixels the window shows pages through, as its display system takes
// them: SDL's window surface on X, or the game's own X image for a visual SDL
// has no surface of, or on Wayland the game's own texture.
const PixelSink& windowPixelSink();

// Called when a display has come, gone or changed (SDL's display events):
// the largest display is measured again, and the window fitted to its own.
void displaysChanged();

// Called when the window has changed size: when it is now drawn at another
// scale (on Wayland, gone to an output of another scale), it is fitted to
// its display as by fitWindowToItsDisplay.
void windowResized();

// Called when the window has gone to another display, by windowResized and
// by displaysChanged:
// a window that no longer fits its display's usable area takes the size it
// would open at there (a fullscreen window is left alone).
void fitWindowToItsDisplay();

// Called before each refresh: a window larger than the largest display (a
// bare X server gives a window any size it is asked for) is brought back to
// that size; true then, and the refresh waits for the window's new size. On
// Wayland an output changed since the last refresh fits the window anew.
bool keepWindowWithinDisplays();

// Closes the window and SDL with it, once the showing has let go of its pixels.
void closeWindow();
