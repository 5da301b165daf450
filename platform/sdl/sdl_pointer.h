// The pointer over the game's SDL window. Called on the window's service
// thread only.
#pragma once

// The pointer as readMouse reports it, all -1 unless the window has the focus
// and the pointer lies on the picture; `sdlButtons` is SDL's button mask as
// the events taken in leave it (SDL's own state has taken in every event
// that came, so a click of no length would already read as up there).
void updatePointerButtons(unsigned sdlButtons);

// Hides the system pointer over the window.
void hidePointer();
