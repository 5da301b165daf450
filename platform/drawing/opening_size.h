// The window's size at start: called by a window back end as it opens the
// window, on its service thread. Plain arithmetic.
#pragma once

// The window's size at start, inside its frame: the largest whole multiple
// of the picture that fits a display's usable area with a frame of
// frameWidth x frameHeight around it; on a display too small for even one,
// all of the usable area the frame leaves.
struct WindowSize {
    int width;
    int height;
};
WindowSize openingSize(int usableWidth, int usableHeight, int frameWidth, int frameHeight);
