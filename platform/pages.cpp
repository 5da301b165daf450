// The two pages and the drawing on them: page choice, clearing and filled
// boxes. Both pages are 640 x 480 palette indices.
#include <algorithm>
#include <cmath>
#include <cstring>

#include <sys/mman.h>

#include "platform_state.h"

PlatformState platform;
ServiceLock serviceLock;

namespace {

// The pages as one huge page where the system offers them, asked for before
// anything touches the record. Its 600 KB of pixels then lie in one physically
// whole block, which the caches hold evenly: on small pages a frame's clear
// and drawing sometimes ran a third slower, as scattered pages crowded some
// cache sets. Where huge pages are not offered the record stays on small ones.
[[maybe_unused]] const bool pagesOnHugePage = madvise(&platform, sizeof platform, MADV_HUGEPAGE) == 0;

}  // namespace

void DrawGuard::lockWhileNotShowing() {
    serviceLock.lock();
    while (platform.presentingPage == platform.workPage) {
        serviceLock.unlock();
        serviceLock.lock();
    }
}

void resetPageState() {
    std::memset(platform.pages, 0, sizeof platform.pages);
    platform.workPage = 0;
    platform.shownPage = 0;
    platform.presentingPage = -1;
    platform.textRow = 1;
    platform.textColumn = 1;
    platform.textColour = 15;
}

void resetPlatformState() {
    std::memset(&platform, 0, sizeof platform);
    resetPageState();
    platform.input.mouse = {-1, -1, -1, -1};
}

// Called only for values that are not whole numbers, which the game seldom draws at.
int roundedPixel(double held) { return static_cast<int>(std::round(held)); }

namespace {

std::uint8_t* workPixels() { return platform.pages[platform.workPage]; }

}  // namespace

void setPages(int work, int visible) {
    ServiceGuard guard(serviceLock);
    if (work < 0 && visible < 0) {
        platform.workPage = 0;
        platform.shownPage = 0;
        return;
    }
    if (work == 0 || work == 1) platform.workPage = work;
    if (visible == 0 || visible == 1) platform.shownPage = visible;
    // From here the work page is drawn on without the lock, so a showing of
    // it that began before the flip has to end first.
    while (platform.presentingPage == platform.workPage && platform.workPage != platform.shownPage) {
        serviceLock.unlock();
        serviceLock.lock();
    }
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
