// The game's SDL window: opening and closing it, showing the shown page in
// it, and the pointer over it. Every function here is called on the window's
// service thread only.
#pragma once

#include <SDL.h>

#include <string>
#include <string_view>

// Opens the window with this title at the largest whole multiple of width x
// height that fits in three quarters of the display. Returns false, with
// the reason in windowFailure, when there is no display to show it on.
bool openWindow(const std::string& title, int width, int height);

// Why openWindow failed.
std::string_view windowFailure();

// Closes the window and SDL with it.
void closeWindow();

// Shows the shown page in the window at the largest whole multiple that fits.
void showPage();

// The window's contents were lost (covered, or mapped again): the next
// showing puts all of it back on the screen.
void windowExposed();

// Between the window and desktop fullscreen, and back to the window's size before.
void toggleFullscreen();

// The pointer as readMouse reports it, all -1 unless the window has the focus
// and the pointer lies on it; `wheel` is the notches counted so far.
void updatePointer(int wheel);

// Hides the system pointer over the window.
void hidePointer();
