// Where the 640 x 480 picture lies in the window, and which picture pixel the
// pointer is over. Plain arithmetic, called on a window back end's service thread.
#pragma once

#include "present.h"

// The whole multiple k >= 1 of the picture that fits in three quarters of a
// display's usable area: the window's size at start is k times the picture.
int startScale(int usableWidth, int usableHeight);

// The picture in an output of width x height pixels: the largest whole
// multiple that fits, centred, with bars around it; in an output smaller than
// the picture, shrunk to fit with its shape kept.
PictureArea pictureAreaIn(int width, int height);

// The picture pixel under output pixel (x, y): false over a bar or off the output.
bool picturePixelAt(PictureArea area, int x, int y, int& pictureX, int& pictureY);
