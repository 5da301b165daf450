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

// Called before each refresh: a window larger than the largest display (a
// bare X server gives a window any size it is asked for) is brought back to
// that size; true then, and the refresh waits for the window's new size.
bool keepWindowWithinDisplays();

// Closes the window and SDL with it, once the showing has let go of its pixels.
void closeWindow();
