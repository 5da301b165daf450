// Where the 640 x 480 picture lies in an output, and which picture pixel the
// pointer is over: the shared code's, at each showing and each pointer move.
#pragma once

#include "present.h"

// The picture in an output of width x height pixels, placed as `placing`
// says, centred, with bars around it: the largest whole multiple that fits;
// in an output smaller than the picture, or where that multiple fills less
// than two thirds of the side that limits it and the placing asks so, as
// large as fits with its shape kept. Called by the shared code at each showing.
PictureArea pictureAreaIn(int width, int height, PicturePlacing placing);

// The picture pixel under output pixel (x, y): false over a bar or off the output.
bool picturePixelAt(PictureArea area, int x, int y, int& pictureX, int& pictureY);
