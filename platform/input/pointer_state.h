// The pointer as the game reads it, below the machine's events of
// backend_calls.h: a mouse over the output and a finger on it both come to
// this. Called with serviceLock held, on the thread that passes input in.
#pragma once

#ifndef MEGACHOW_SHARED_PLATFORM
#error "the pointer state is the shared code's own: a back end uses backend_calls.h"
#endif

#include "present.h"

// The pointer over picture pixel (x, y) with these buttons down (bit 0 left,
// 1 right, 2 middle); a button pressed is reported until the game has looked.
void pointerOnPicture(int x, int y, int buttons);

// The pointer off the picture: all -1.
void pointerOffPicture();

// The picture's place in the output as last shown: the picture at its own
// size from the top left corner before the first showing.
PictureArea placedPicture();

// Called by showShownPage at each showing: places the picture in an output
// of width x height pixels, and maps the mouse again when the place changed.
PictureArea placePicture(int width, int height, PicturePlacing placing);

// A finger moves the ring: it keeps the pointer until the mouse moves,
// presses or lets go a button, or comes or goes, and a new place of the
// picture does not take the ring back to the mouse.
void fingerTakesPointer();

// The pointer off the window whoever had it, as when the focus goes.
void pointerOffWindow();
