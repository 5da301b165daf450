// Showing the shown page in the game's SDL window. Every function here is
// called on the window's service thread only.
#pragma once

#include "present.h"

// Shows the shown page in the window at the largest whole multiple that fits.
void showPage();

// The window's contents were lost (covered, or mapped again): the next
// showing puts all of it back on the screen.
void windowExposed();

// Called by the window's pixel sinks as they give a showing its pixels:
// whether the window's contents were lost since the last, and forgets it.
bool takeExposure();

// The picture's place in the window's pixels as last shown, and their size.
struct ShownPicture {
    PictureArea area;
    int surfaceWidth;
    int surfaceHeight;
};
ShownPicture shownPicture();

// Lets go of the window's pixels, before the window closes.
void forgetSurface();
