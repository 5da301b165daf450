// On Windows there is neither X11 nor Wayland: the calls the portable files
// make into their files (x11_*, wayland_*, sdl_display_errors) say nothing
// here, as their headers promise for any other display system. Windows'
// own window manager keeps fullscreen, the focus and the frame, which SDL
// follows itself.
#include "sdl_display_errors.h"
#include "wayland_outputs.h"
#include "wayland_shm_pixels.h"
#include "x11_focus_events.h"
#include "x11_image_pixels.h"
#include "x11_window_manager.h"

std::optional<bool> windowManagerFullscreen(SDL_Window*) { return std::nullopt; }
bool onBareXServer(SDL_Window*) { return false; }
bool askWindowManagerToEndFullscreen(SDL_Window*) { return false; }

bool isX11KeyboardGrab(const SDL_SysWMmsg&) { return false; }
bool isX11EveryKeyUpAtFocus(const SDL_SysWMmsg&) { return false; }

void x11ImageRelease() {}

// Losing the display is no event a Windows program meets: the desktop ends
// with the session, and the program with it.
void installDisplayErrorHandlers() {}
void endIfDisplayLost(SDL_Window*) {}

void watchWaylandOutputs(SDL_Window*) {}
bool waylandOutputsChanged() { return false; }
bool waylandOutputUnits(int, int, int&, int&) { return false; }
void forgetWaylandOutputs() {}

void shmRelease() {}
