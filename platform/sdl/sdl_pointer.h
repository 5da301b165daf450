// The pointer over the game's SDL window. Called on the window's service
// thread only.
#pragma once

// The pointer as readMouse reports it, all -1 unless the window has the focus
// and the pointer lies on the picture; `wheel` is the notches counted so far.
void updatePointer(int wheel);

// Hides the system pointer over the window.
void hidePointer();
