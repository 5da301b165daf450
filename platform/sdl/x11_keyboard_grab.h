// The desktop's grabs of the keyboard on X, which SDL does not report.
// Called on the window's service thread only.
#pragma once

#include <SDL.h>
#include <SDL_syswm.h>

// Whether this X event of the window says another client took the keyboard
// (a window manager's Alt+Tab grabs it while the focus stays put).
bool isX11KeyboardGrab(const SDL_SysWMmsg& message);
