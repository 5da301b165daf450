// The game's SDL window going fullscreen and back. Called on the window's
// service thread only.
#pragma once

// Between the window and desktop fullscreen, and back to the window's size before.
void toggleFullscreen();
