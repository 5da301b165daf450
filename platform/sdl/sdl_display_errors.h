// The display's errors as the window back end meets them: a request the X
// server refuses is no reason to end the game; losing the display, X or
// Wayland, ends it at once, with one line on standard error and status 1.
#pragma once

struct SDL_Window;

// The line written on standard error, with the display's name after it, when
// the connection to the display is lost.
inline constexpr char lostDisplayText[] = "lost the connection to the display";

// Called by the service thread before SDL_Init, and again once the window is
// open: makes the X library's error handlers (one pair for the process) ours.
void installDisplayErrorHandlers();

// Called by the service thread on SDL's quit event: SDL's Wayland driver
// sends one when its connection to the compositor fails (the compositor has
// ended or crashed), and nothing else, so the game would run on with no
// window. Ends the game then, as a lost X display does; returns otherwise.
void endIfDisplayLost(SDL_Window* window);
