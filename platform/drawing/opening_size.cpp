// The window's size at start.
#include "opening_size.h"

#include <algorithm>

#include "graphics.h"

// Takes the frame off the usable area, then lets the tighter side set the scale: 1900 x 1000 left
// gives min(2, 2), so 1280 x 960.
WindowSize openingSize(int usableWidth, int usableHeight, int frameWidth, int frameHeight) {
    const int width = std::max(usableWidth - frameWidth, 1);
    const int height = std::max(usableHeight - frameHeight, 1);
    const int scale = std::min(width / screenWidth, height / screenHeight);
    if (scale == 0) return {width, height};
    return {scale * screenWidth, scale * screenHeight};
}
