// The VGA's 8 x 8 code-page-437 text font.
#pragma once

#include <cstdint>

// The glyph rows of character c, top row first, bit 7 leftmost. Called by the
// text drawing, and by anything that reads text back from pixels.
const std::uint8_t* glyphRows(std::uint8_t c);
