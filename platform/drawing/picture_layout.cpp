// Where the picture lies in the window.
#include "picture_layout.h"

#include <algorithm>

#include "graphics.h"

WindowSize openingSize(int usableWidth, int usableHeight, int frameWidth, int frameHeight) {
    const int width = std::max(usableWidth - frameWidth, 1);
    const int height = std::max(usableHeight - frameHeight, 1);
    const int scale = std::min(width / screenWidth, height / screenHeight);
    if (scale == 0) return {width, height};
    return {scale * screenWidth, scale * screenHeight};
}

PictureArea pictureAreaIn(int width, int height, PicturePlacing placing) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    const int scale = std::min(width / screenWidth, height / screenHeight);
    int pictureWidth = scale * screenWidth;
    int pictureHeight = scale * screenHeight;
    const bool widthLimits = width * screenHeight <= height * screenWidth;
    const int side = widthLimits ? width : height;
    const int covered = widthLimits ? pictureWidth : pictureHeight;
    const bool fillsTooLittle = placing == PicturePlacing::wholeMultipleFillingTwoThirds && 3 * covered < 2 * side;
    if (scale == 0 || fillsTooLittle) {
        // As wide as the output, or as high, whichever is the tighter.
        if (widthLimits) {
            pictureWidth = width;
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
    pictureX = across * screenWidth / area.width;
    pictureY = down * screenHeight / area.height;
    return true;
}

OutputRows outputRowsOf(PictureArea area, int firstRow, int rowCount) {
    if (isWholeMultiple(area)) {
        const int scale = area.height / screenHeight;
        return {firstRow * scale, rowCount * scale};
    }
    // Shrunk: output row y shows page row y * screenHeight / area.height.
    const auto firstShowing = [&](int pageRow) { return (pageRow * area.height + screenHeight - 1) / screenHeight; };
    const int first = firstShowing(firstRow);
    return {first, firstShowing(firstRow + rowCount) - first};
}
