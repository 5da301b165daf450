// The pointer over the game's SDL window. Called on the window's service
// thread only.
#pragma once

// The pointer in the window's pixels, or off it unless the window has the
// focus; `sdlButtons` is SDL's button mask as
// the events taken in leave it (SDL's own state has taken in every event
// that came, so a click of no length would already read as up there).
void updatePointerButtons(unsigned sdlButtons);

// The window's size in its own units and in its pixels.
struct WindowScale {
    int unitsWide;
    int unitsHigh;
    int pixelsWide;
    int pixelsHigh;
};
WindowScale windowScale();

// Hides the system pointer over the window.
void hidePointer();
