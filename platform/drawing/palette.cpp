// The standard VGA default palette, built from its 6-bit levels:
//   0 to 15    the sixteen text colours,
//   16 to 31   a grey ramp from black to white,
//   32 to 247  nine rings of 24 hues: three intensities, each at three
//              saturations, every ring running blue, magenta, red, yellow,
//              green, cyan and back towards blue,
//   248 to 255 black.
// A 6-bit level v becomes the 8-bit level floor(v * 255 / 63).
#include "palette.h"

#include <array>

namespace {

struct Level6 {
    std::uint8_t r, g, b;
};

constexpr Level6 textColours[16] = {
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},   {42, 0, 0},   {42, 0, 42},
    {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63},  {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
};

constexpr std::uint8_t greyRamp[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};

// Each ring is made of five levels, lowest first; its 24 hues take the low
// level, the high level and the three between as below.
constexpr std::uint8_t ringLevels[9][5] = {
    {0, 16, 31, 47, 63},  {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
    {0, 7, 14, 21, 28},   {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
    {0, 4, 8, 12, 16},    {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16},
};

// Per hue, the index (0 low to 4 high) into the ring's levels for red, green, blue.
constexpr std::uint8_t hueSteps[24][3] = {
    {0, 0, 4}, {1, 0, 4}, {2, 0, 4}, {3, 0, 4}, {4, 0, 4}, {4, 0, 3}, {4, 0, 2}, {4, 0, 1},
    {4, 0, 0}, {4, 1, 0}, {4, 2, 0}, {4, 3, 0}, {4, 4, 0}, {3, 4, 0}, {2, 4, 0}, {1, 4, 0},
    {0, 4, 0}, {0, 4, 1}, {0, 4, 2}, {0, 4, 3}, {0, 4, 4}, {0, 3, 4}, {0, 2, 4}, {0, 1, 4},
};

constexpr std::uint8_t eightBit(std::uint8_t level6) { return static_cast<std::uint8_t>(level6 * 255 / 63); }

constexpr std::array<PaletteColour, 256> buildPalette() {
    std::array<PaletteColour, 256> colours{};
    for (int i = 0; i < 16; ++i) {
        colours[i] = {eightBit(textColours[i].r), eightBit(textColours[i].g), eightBit(textColours[i].b)};
        colours[16 + i] = {eightBit(greyRamp[i]), eightBit(greyRamp[i]), eightBit(greyRamp[i])};
    }
    for (int ring = 0; ring < 9; ++ring) {
        for (int hue = 0; hue < 24; ++hue) {
            const std::uint8_t* levels = ringLevels[ring];
            colours[32 + ring * 24 + hue] = {eightBit(levels[hueSteps[hue][0]]), eightBit(levels[hueSteps[hue][1]]),
                                             eightBit(levels[hueSteps[hue][2]])};
        }
    }
    return colours;  // 248 to 255 stay black
}

constexpr std::array<PaletteColour, 256> palette = buildPalette();

constexpr std::array<std::uint32_t, 256> buildArgb() {
    std::array<std::uint32_t, 256> words{};
    for (int i = 0; i < 256; ++i) {
        words[i] = 0xFF000000u | (std::uint32_t{palette[i].red} << 16) | (std::uint32_t{palette[i].green} << 8) |
                   palette[i].blue;
    }
    return words;
}

constexpr std::array<std::uint32_t, 256> argb = buildArgb();

}  // namespace

PaletteColour paletteColour(int index) { return palette[static_cast<std::size_t>(index & 255)]; }

const std::uint32_t* paletteArgb() { return argb.data(); }
