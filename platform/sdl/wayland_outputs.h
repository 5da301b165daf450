// The Wayland outputs as the compositor describes them now, for fitting the
// window to the one it is on. On any other display system these say
// nothing. Every function here is called on the window's service thread.
#pragma once

struct SDL_Window;

// Called once the window is open: on Wayland, starts following the outputs.
void watchWaylandOutputs(SDL_Window* window);

// Called before each refresh: true when an output has come, gone or changed
// (its size, its scale) since the last call.
bool waylandOutputsChanged();

// The size in the compositor's units (its pixels over its scale) of SDL's
// display number `display`, or, when that output's scale is not `scale`, of
// the first output of that scale, or when there is none, of that display
// still; false when none is known (not on Wayland).
bool waylandOutputUnits(int display, int scale, int& width, int& height);

// Called before the window closes.
void forgetWaylandOutputs();
