// The 256 code-page-437 glyphs of the VGA's 8 x 8 text font, control-range
// symbols included; glyph 219 is the full block of the typed line's cursor.
#include <cstdint>

#include "font.h"

namespace {

const std::uint8_t glyphs[256][8] = {
#include "font_glyphs.inc"
};

}  // namespace

const std::uint8_t* glyphRows(std::uint8_t c) { return glyphs[c]; }
