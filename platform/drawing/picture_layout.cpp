// Where the picture lies in an output.
#include "picture_layout.h"

#include <algorithm>

#include "graphics.h"

// Places the picture in an output, and turns an output pixel back into a picture pixel by undoing
// that placing from the area alone.
PictureArea pictureAreaIn(int width, int height, PicturePlacing placing) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    const int scale = std::min(width / screenWidth, height / screenHeight);
    int pictureWidth = scale * screenWidth;
    int pictureHeight = scale * screenHeight;
    // Cross-multiplied to compare shapes without dividing: 1600 x 900 gives 768000 against 576000,
    // so the height limits.
    const bool widthLimits = width * screenHeight <= height * screenWidth;
    const int side = widthLimits ? width : height;
    const int covered = widthLimits ? pictureWidth : pictureHeight;
    // At 1600 x 900 the multiple covers 480 of 900 rows; 1440 < 1800, so the picture grows to 1200
    // x 900.
    const bool fillsTooLittle = placing == PicturePlacing::wholeMultipleFillingTwoThirds && 3 * covered < 2 * side;
    if (scale == 0 || fillsTooLittle) {
        // As wide as the output, or as high, whichever is the tighter.
        if (widthLimits) {
            pictureWidth = width;
            // A width of 1 would give 480 / 640 = 0 rows, hence the floor of 1.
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
    // Past this test both divisors are above zero and the results stay within 0 to 639 and 0 to
    // 479.
    if (across < 0 || across >= area.width || down < 0 || down >= area.height) return false;
    pictureX = across * screenWidth / area.width;
    pictureY = down * screenHeight / area.height;
    return true;
}
