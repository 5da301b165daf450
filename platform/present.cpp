// A page turned into pixels through the palette.
#include "present.h"

#include <cstddef>

#include "graphics.h"
#include "palette.h"

// Looks up each palette index in the table from paletteArgb and writes its 32-bit colour, stepping
// the output by pitch bytes because its rows may be longer than the picture's.
void convertPage(const std::uint8_t* page, void* pixels, int pitch) {
    const std::uint32_t* colours = paletteArgb();
    auto* out = static_cast<std::uint8_t*>(pixels);
    for (int y = 0; y < screenHeight; ++y) {
        const std::uint8_t* from = page + y * screenWidth;
        auto* to = reinterpret_cast<std::uint32_t*>(out + static_cast<std::ptrdiff_t>(y) * pitch);
        for (int x = 0; x < screenWidth; ++x) to[x] = colours[from[x]];
    }
}
