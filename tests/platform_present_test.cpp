// A page turned into the window's pixels at whole multiples and shrunk.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "graphics.h"
#include "palette.h"
#include "present.h"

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

void PrintTo(const PresentCase& c, std::ostream* out) { *out << c.name; }

class Present : public ::testing::TestWithParam<PresentCase> {};

TEST_P(Present, ShowsPagePixels) {
    const PresentCase& c = GetParam();
    const std::vector<std::uint8_t> page = patternedPage();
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

INSTANTIATE_TEST_SUITE_P(
    At, Present,
    ::testing::Values(PresentCase{"Scale1", 640, 480, {0, 0, 640, 480}},
                      PresentCase{"Barred2", 1300, 1000, {10, 20, 1280, 960}},
                      PresentCase{"Scale3", 1920, 1440, {0, 0, 1920, 1440}},
                      PresentCase{"Scale5", 3200, 2400, {0, 0, 3200, 2400}},
                      PresentCase{"Shrunk", 400, 400, {0, 50, 400, 300}}),
    [](const ::testing::TestParamInfo<PresentCase>& info) { return std::string(info.param.name); });

}  // namespace
