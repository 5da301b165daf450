// Where the picture lies in the window.
#include "picture_layout.h"

#include <algorithm>

#include "graphics.h"

// Works in whole pixels with truncating division: one function picks the window's starting
// multiple, one centres the picture in an output, and one maps an output pixel back through that
// placement to a picture pixel.
int startScale(int usableWidth, int usableHeight) {
    const int scale = std::min(usableWidth * 3 / 4 / screenWidth, usableHeight * 3 / 4 / screenHeight);
    return std::max(scale, 1);
}

PictureArea pictureAreaIn(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    const int scale = std::min(width / screenWidth, height / screenHeight);
    int pictureWidth = scale * screenWidth;
    int pictureHeight = scale * screenHeight;
    if (scale == 0) {
        // Shrunk: as wide as the output, or as high, whichever is the tighter.
        if (width * screenHeight <= height * screenWidth) {
            pictureWidth = width;
            // A 1 x 600 output gives 1 * 480 / 640 = 0, raised to 1 so that the picture keeps a
            // row.
            pictureHeight = std::max(width * screenHeight / screenWidth, 1);
        } else {
            pictureHeight = height;
            pictureWidth = std::max(height * screenWidth / screenHeight, 1);
        }
    }
    return {(width - pictureWidth) / 2, (height - pictureHeight) / 2, pictureWidth, pictureHeight};
}

bool picturePixelAt(PictureArea area, int x, int y, int& pictureX, int& pictureY) {
    const int across = x - area.left;
    const int down = y - area.top;
    if (across < 0 || across >= area.width || down < 0 || down >= area.height) return false;
    // across is below area.width, so the result stays below screenWidth: in an area 320 wide, 319
    // gives 638.
    pictureX = across * screenWidth / area.width;
    pictureY = down * screenHeight / area.height;
    return true;
}
