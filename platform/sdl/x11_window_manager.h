// What the X window manager says of the game's window. X11 only: on any other
// display system these say nothing. Called on the window's service thread.
#pragma once

#include <optional>

struct SDL_Window;

// Whether the window manager has the window fullscreen, as the window's
// _NET_WM_STATE says; nothing where no window manager that follows the EWMH
// looks after the window (a bare X server, or not X at all).
std::optional<bool> windowManagerFullscreen(SDL_Window* window);

// True on an X server where no window manager that follows the EWMH runs (a
// kiosk, an xinit session): there a window is only as large as it makes itself.
bool onBareXServer(SDL_Window* window);

// Asks the window manager to end a fullscreen it made itself, leaving it to
// bring back the window's own size and place; false where no window manager
// that follows the EWMH looks after the window.
bool askWindowManagerToEndFullscreen(SDL_Window* window);

// Takes away the window's fullscreen state that a window manager which has
// ended left on it, and lets SDL see it gone; nothing while one runs.
void forgetEndedWindowManagersFullscreen(SDL_Window* window);
