// The game's SDL window: opening and closing it. Every function here is
// called on the window's service thread only.
#pragma once

#include <string>
#include <string_view>

struct SDL_Window;

// Opens the window with this title at the largest whole multiple of width x
// height that fits in three quarters of the display. Returns false, with
// the reason in windowFailure, when there is no display to show it on.
bool openWindow(const std::string& title, int width, int height);

// Why openWindow failed.
std::string_view windowFailure();

// The open window, for showing a page in it, its fullscreen and its pointer.
SDL_Window* gameWindow();

// Closes the window and SDL with it, once the showing has let go of its pixels.
void closeWindow();
