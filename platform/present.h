// Showing a page: the service thread marks the shown page as the one it is
// showing, which takes the lock only for a moment, turns it into 32-bit pixels
// through the palette without the lock, and unmarks it. Drawing waits while
// the work page is the marked page. Shared by the window back end and the
// frame benchmark.
#pragma once

#include <cstdint>

// Called by the service thread at each refresh: the shown page's 640 x 480
// palette indices, marked as being shown until finishShowingPage.
const std::uint8_t* startShowingPage();

// Called by the service thread when it has converted the page.
void finishShowingPage();

// Each palette index of a page as a 0xAARRGGBB pixel; `pitch` is the byte
// length of one output row.
void convertPage(const std::uint8_t* page, void* pixels, int pitch);
