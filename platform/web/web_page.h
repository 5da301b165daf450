// The functions of web_page.js, the page's own JavaScript: each runs on the
// page's main thread.
#pragma once

#include <cstdint>

extern "C" {

// Called by openPage: starts taking in the pointer, touches and the canvas's
// size in device pixels for a picture of width x height; 0 when the page has
// no canvas to draw on.
int webPageOpen(int width, int height);

// Called by the canvas sink when the picture's place on the canvas changes,
// in its device pixels: the canvas black around it and the picture drawn
// there, at a whole multiple through the canvas's own enlarging.
void webPagePlace(int left, int top, int width, int height);

// Called at each animation frame that changed the picture: rows of the
// picture in `pixels` (4 bytes a pixel, red first) onto the canvas.
void webPagePutRows(const std::uint32_t* pixels, int width, int firstRow, int rowCount);

// Called on Alt+Enter: fullscreen on, with Escape the game's where the
// browser lets a page lock it, or off.
void webPageToggleFullscreen();

// Called once when play begins: hides the system pointer over the page.
void webPageHidePointer();

// Called by the single-threaded build's game, on the page's thread: gives
// the page its thread until it has run its waiting tasks (events, an
// animation frame when one is due), then goes on; and gives it for this long.
void webPageYield();
void webPagePause(double milliseconds);

// Called at the program's end: stops the page's own input and shows the
// line that says the game has ended.
void webPageEnd(int code);
}
