// A page turned into the window's pixels at whole multiples and shrunk.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "graphics.h"
#include "palette.h"
#include "present.h"
#include "present_row.h"
#include "scripted_readers.h"

namespace {

// A page of mixed stretches: runs of one colour, single pixels, every index.
std::vector<std::uint8_t> patternedPage() {
    std::vector<std::uint8_t> page(screenWidth * screenHeight, 0);
    for (int y = 0; y < screenHeight; ++y) {
        for (int x = 0; x < screenWidth; ++x) {
            if (y % 7 == 0 || (x / 8) % 3 == 1) page[y * screenWidth + x] = static_cast<std::uint8_t>(x * 31 + y);
            if (x % 16 < 8 && y % 5 == 2) page[y * screenWidth + x] = 40;
        }
    }
    return page;
}

struct PresentCase {
    const char* name;
    int outputWidth, outputHeight;
    PictureArea area;
};

TEST(Present, ShowsPagePixels) {
    const PresentCase cases[] = {
        PresentCase{"Scale1", 640, 480, {0, 0, 640, 480}},
        PresentCase{"Barred2", 1300, 1000, {10, 20, 1280, 960}},
        PresentCase{"Scale3", 1920, 1440, {0, 0, 1920, 1440}},
        PresentCase{"Scale5", 3200, 2400, {0, 0, 3200, 2400}},
        PresentCase{"Shrunk", 400, 400, {0, 50, 400, 300}}};
    const std::vector<std::uint8_t> page = patternedPage();
    for (const PresentCase& c : cases) {
        SCOPED_TRACE(c.name);
        constexpr std::uint32_t untouched = 0x12345678;
        std::vector<std::uint32_t> output(static_cast<std::size_t>(c.outputWidth) * c.outputHeight, untouched);
        presentPage(page.data(), paletteArgb(), output.data(), c.outputWidth * 4, c.area);
        int wrong = 0;
        for (int y = 0; y < c.outputHeight; ++y) {
            for (int x = 0; x < c.outputWidth; ++x) {
                const int across = x - c.area.left;
                const int down = y - c.area.top;
                std::uint32_t expected = untouched;
                if (across >= 0 && across < c.area.width && down >= 0 && down < c.area.height) {
                    const int px = across * screenWidth / c.area.width;
                    const int py = down * screenHeight / c.area.height;
                    expected = paletteArgb()[page[py * screenWidth + px]];
                }
                if (output[y * c.outputWidth + x] != expected && ++wrong <= 5) {
                    ADD_FAILURE() << "output pixel " << x << ", " << y;
                }
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

// Page rows that take each path of a row's presentation: groups of eight
// of one colour, of two in every arrangement, of three and more.
struct RowCase {
    const char* name;
    std::function<std::uint8_t(int x)> index;
};

const RowCase rowCases[] = {
    {"AllBackground", [](int) { return std::uint8_t{0}; }},
    {"AllLastIndex", [](int) { return std::uint8_t{255}; }},
    // Runs of one colour, each its own, 32 pixels long and then 16.
    {"RunsOf32", [](int x) { return std::uint8_t(x / 32 % 7 * 30 + 1); }},
    {"RunsOf16", [](int x) { return std::uint8_t(x / 16 % 2 == 0 ? 6 : 50); }},
    // Circle edges: the colour changes after 0 to 7 pixels of a group.
    {"EdgeAtEachPlace", [](int x) { return std::uint8_t(x % 8 < x / 8 % 8 ? 40 : 0); }},
    // One odd pixel at each place of a group, the first and the last too.
    {"OneOddPixel", [](int x) { return std::uint8_t(x % 8 == x / 8 % 8 ? 0 : 44); }},
    // Two colours in each group, neither of them its neighbours'.
    {"EachGroupItsOwnTwo", [](int x) { return std::uint8_t(x % 8 < 5 ? x / 8 % 3 + 1 : x / 8 % 5 + 20); }},
    {"Alternating", [](int x) { return std::uint8_t(x % 2 == 0 ? 7 : 48); }},
    // Index 0 as the other colour, where an OR of the others gives nothing.
    {"BackgroundInside", [](int x) { return std::uint8_t(x % 8 == 3 || x % 8 == 4 ? 0 : 15); }},
    // Three colours in one group among groups of two.
    {"OneGroupOfThree", [](int x) { return std::uint8_t(x >= 320 && x < 328 ? x % 3 * 20 : x % 8 < 4 ? 1 : 0); }},
    {"ThreeInEveryGroup", [](int x) { return std::uint8_t(x % 3 == 0 ? 4 : x % 3 == 1 ? 32 : 0); }},
    {"EveryIndex", [](int x) { return std::uint8_t(x % 256); }},
    // Three colours in every group, two of them ORing to the first: 1 | 2 == 3.
    {"OthersOrToAThird", [](int x) { return std::uint8_t(x % 8 == 0 ? 3 : x % 8 < 4 ? 1 : 2); }},
    // Groups of two everywhere, and a third colour only in the last pixel of
    // the last group, the far end of the row's second half.
    {"ThirdColourAtRowEnd", [](int x) { return std::uint8_t(x == screenWidth - 1 ? 9 : x % 8 < 4 ? 40 : 0); }},
};

// Palette words that all differ, so that a pixel given the wrong index shows.
std::vector<std::uint32_t> distinctColours() {
    std::vector<std::uint32_t> colours(256);
    for (std::uint32_t i = 0; i < colours.size(); ++i) colours[i] = 0x9E3779B9u * (i + 1);
    return colours;
}

struct RowWay {
    const char* name;
    PageRowPresenter present;
    bool available;
};

std::vector<RowWay> rowWays() {
    std::vector<RowWay> ways{{"Portable", presentRowPortable, true}};
#if defined(__x86_64__)
    ways.push_back({"Avx2", presentRowAvx2, processorHasAvx2()});
#endif
    return ways;
}

TEST(PresentRow, EachPixelThroughThePalette) {
    for (const RowWay& way : rowWays()) {
        SCOPED_TRACE(way.name);
        if (!way.available) {
            std::printf("the %s way is not tried: this processor has no AVX2\n", way.name);
            continue;
        }
        const std::vector<std::uint32_t> colours = distinctColours();
        for (const RowCase& c : rowCases) {
            // Exactly one row, so that a read past its end is caught by the sanitizers.
            std::vector<std::uint8_t> row(screenWidth);
            for (int x = 0; x < screenWidth; ++x) row[x] = c.index(x);
            std::vector<std::uint32_t> pixels(screenWidth, 0x12345678);
            way.present(row.data(), colours.data(), pixels.data());
            int wrong = 0;
            for (int x = 0; x < screenWidth; ++x) {
                if (pixels[x] != colours[row[x]] && ++wrong <= 3) ADD_FAILURE() << c.name << ": pixel " << x;
            }
            EXPECT_EQ(wrong, 0) << c.name;
        }
    }
}

}  // namespace
