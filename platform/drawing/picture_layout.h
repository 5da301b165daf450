// Where the 640 x 480 picture lies in the window, and which picture pixel the
// pointer is over. Plain arithmetic, called on a window back end's service thread.
#pragma once

#include "present.h"

// The window's size at start, inside its frame: the largest whole multiple
// of the picture that fits a display's usable area with a frame of
// frameWidth x frameHeight around it; on a display too small for even one,
// all of the usable area the frame leaves.
struct WindowSize {
    int width;
    int height;
};
WindowSize openingSize(int usableWidth, int usableHeight, int frameWidth, int frameHeight);

// The picture in an output of width x height pixels, placed as `placing`
// says, centred, with bars around it: the largest whole multiple that fits;
// in an output smaller than the picture, or where that multiple fills less
// than two thirds of the side that limits it and the placing asks so, as
// large as fits with its shape kept. Called by the shared code at each showing.
PictureArea pictureAreaIn(int width, int height, PicturePlacing placing);

// The picture pixel under output pixel (x, y): false over a bar or off the output.
bool picturePixelAt(PictureArea area, int x, int y, int& pictureX, int& pictureY);

// The output rows, counted from the picture's top, that page rows firstRow
// to firstRow + rowCount - 1 are drawn into; `first` is the first of them.
struct OutputRows {
    int first;
    int count;
};
OutputRows outputRowsOf(PictureArea area, int firstRow, int rowCount);
