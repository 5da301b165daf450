// A page turned into 32-bit pixels through the palette, for the window.
#pragma once

#include <cstdint>

// Called by the window back end at each refresh, on its service thread, with
// the page from beginShowingPage: each palette index of the 640 x 480 page as
// a 0xAARRGGBB pixel; `pitch` is the byte length of one output row.
void convertPage(const std::uint8_t* page, void* pixels, int pitch);
