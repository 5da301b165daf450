// The game's SDL window going fullscreen and back. Called on the window's
// service thread only.
#pragma once

// Called by the event handling at each press of Alt+Enter or F11: a switch
// between the window and desktop fullscreen is asked for.
void askFullscreenSwitch();

// Called after each batch of events: the presses asked for taken as one, so
// that a flood of them ends at once in the state their count gives, and the
// switch made; back to the window's size and place the game kept.
void switchFullscreenAsAsked();

// Called when the window has been resized or moved: out of fullscreen, its
// size and place are kept, to come back to from fullscreen whatever a window
// manager does or did; in SDL's fullscreen, the system's display keeps it
// covering its display (fullscreenWindowChanged).
void keepWindowedGeometry();
