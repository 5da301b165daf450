// Reading one property of an X window: the window back end reads the window
// manager's state with it, and the window tests read the game's window.
#pragma once

#include <X11/Xlib.h>

#include <vector>

// The 32-bit items (atoms, windows, cardinals) of a property of this type,
// at most `limit` of them; empty when the window has none of that type.
// Called on whichever thread owns the display connection.
std::vector<unsigned long> x11PropertyItems(Display* display, Window window, const char* property, Atom type,
                                            long limit = 64);
