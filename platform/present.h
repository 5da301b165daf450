// Showing a page: the shown page is copied out under the lock, then turned
// into 32-bit pixels through the palette outside it. Shared by the window
// back end and the frame benchmark.
#pragma once

#include <cstdint>

// Called by the service thread at each refresh: copies the shown page (640 x 480
// palette indices) into `copy`, holding the lock only for the copy.
void copyShownPage(std::uint8_t* copy);

// Called by the service thread after copyShownPage: each palette index of the
// copy as a 0xAARRGGBB pixel; `pitch` is the byte length of one output row.
void convertPage(const std::uint8_t* copy, void* pixels, int pitch);
