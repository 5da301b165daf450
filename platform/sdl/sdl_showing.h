// Showing the shown page in the game's SDL window. Every function here is
// called on the window's service thread only.
#pragma once

// Shows the shown page in the window, the picture at the largest whole
// multiple that fits; a tap's button comes up once it has been held.
void showPage();

// The window's contents were lost (covered, or mapped again): the next
// showing puts all of it back on the screen.
void windowExposed();

// Called by the window's pixel sinks as they give a showing its pixels:
// whether the window's contents were lost since the last, and forgets it.
bool takeExposure();

// Lets go of the window's pixels, before the window closes.
void forgetSurface();
