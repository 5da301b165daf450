// The two pages and the drawing on them: page choice, clearing and filled
// boxes. Both pages are 640 x 480 palette indices.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "graphics.h"
#include "page_showing.h"
#include "pixel_rounding.h"
#include "platform_state.h"
#include "refresh_pacing.h"
#include "service_lock.h"

void setPages(int work, int visible) {
    ServiceGuard guard(serviceLock);
    if (work < 0 && visible < 0) {
        platform.workPage = 0;
        platform.shownPage = 0;
        return;
    }
    if (work == 0 || work == 1) platform.workPage = work;
    if (visible == 0 || visible == 1) platform.shownPage = visible;
    countPageFlip();
    forgetButtonsTaken();
    if (platform.workPage != platform.shownPage) forgetUnseenReleases();
    // From here a work page that is not shown is drawn on without the lock,
    // so a showing of it that began before the flip has to end first.
    if (platform.workPage != platform.shownPage) waitWhilePageIsShown(platform.workPage);
}

void clearScreen() {
    DrawGuard guard;
    std::memset(workPixels(), 0, pageBytes);
    platform.textRow = 1;
    platform.textColumn = 1;
}

void fillBox(double x1, double y1, double x2, double y2, int colour) {
    // A box with an edge that is no number has no extent.
    if (std::isnan(x1) || std::isnan(y1) || std::isnan(x2) || std::isnan(y2)) return;
    int left = wholePixel(x1);
    int right = wholePixel(x2);
    int top = wholePixel(y1);
    int bottom = wholePixel(y2);
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, screenWidth - 1);
    bottom = std::min(bottom, screenHeight - 1);
    if (left > right || top > bottom) return;

    DrawGuard guard;
    std::uint8_t* pixels = workPixels();
    for (int row = top; row <= bottom; ++row) {
        std::memset(pixels + row * screenWidth + left, static_cast<std::uint8_t>(colour),
                    static_cast<std::size_t>(right - left + 1));
    }
}
