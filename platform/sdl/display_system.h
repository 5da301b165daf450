// What the window's opening needs of the system's own display: on Linux X11
// or Wayland (linux_display.cpp), on Windows its own (windows_display.cpp).
// Every function here is called on the window's service thread, by
// sdl_window.cpp.
#pragma once

#include <string>
#include <string_view>

#include "backend_calls.h"

struct SDL_Window;

// Before SDL_Init: picks the video driver SDL is to use and makes sure the
// display answers. False, with the reason in `failure` (empty: SDL says why
// as it starts), when there is none to open the window on.
bool prepareDisplay(std::string& failure);

// What the failure line says of where the window was to open, after SDL's
// reason: " (video driver ..., ...)".
std::string whereItWasToOpen();

// Whether the window's frame is put on some time after the window is shown
// (by an X window manager), so that its size is worth waiting for.
bool frameComesLater(SDL_Window* window);

// Once the window is created: the pixels it shows pages through, or nullptr,
// with SDL's error set, when it has none.
const PixelSink* startWindowPixels(SDL_Window* window);

// Once the window is open and its pixels ready.
void displayOpened(SDL_Window* window);

// Called by sdl_fullscreen.cpp when the window has been resized or moved
// while SDL holds it in desktop fullscreen: where the system's own driver
// can leave it short of its display, it is put back covering it.
void fullscreenWindowChanged(SDL_Window* window);

// The opening is over, open or not; when not, `failure` says why (the
// shared code writes the line on standard error afterwards).
void openingOver(bool opened, std::string_view failure);
