// The standard VGA default 256-colour palette, shared by every back end.
#pragma once

#include <cstdint>

struct PaletteColour {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};

// The 8-bit levels of palette entry index (0 to 255).
PaletteColour paletteColour(int index);

// The palette as 0xAARRGGBB words, alpha 255, for presenting a page.
const std::uint32_t* paletteArgb();
