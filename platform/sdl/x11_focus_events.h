// What X says of the keyboard and the focus that SDL does not pass on.
// Called on the window's service thread only.
#pragma once

#include <SDL.h>
#include <SDL_syswm.h>

// Whether this X event of the window says another client took the keyboard
// (a window manager's Alt+Tab grabs it while the focus stays put).
bool isX11KeyboardGrab(const SDL_SysWMmsg& message);

// Whether this X event says every key is up as the focus comes to the window
// (the key map X sends with the focus).
bool isX11EveryKeyUpAtFocus(const SDL_SysWMmsg& message);
