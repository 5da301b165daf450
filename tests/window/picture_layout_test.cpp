// Where the picture lies in the window at every size, and which picture
// pixel the pointer is over.
#include <gtest/gtest.h>

#include "picture_layout.h"

namespace {

struct StartCase {
    int usableWidth, usableHeight;
    int scale;
};

TEST(PictureLayout, OpensAtTheLargestWholeMultipleInThreeQuartersOfTheDisplay) {
    const StartCase cases[] = {
        {1024, 768, 1}, {1920, 1080, 1}, {2560, 1440, 2}, {3840, 2160, 3}, {800, 600, 1}, {640, 480, 1},
        {5120, 2880, 4}, {7680, 4320, 6},
    };
    for (const StartCase& c : cases) {
        EXPECT_EQ(startScale(c.usableWidth, c.usableHeight), c.scale) << c.usableWidth << " x " << c.usableHeight;
    }
}

struct AreaCase {
    int width, height;
    PictureArea area;
};

TEST(PictureLayout, TakesTheLargestWholeMultipleCentredOrShrinksToFit) {
    const AreaCase cases[] = {
        {640, 480, {0, 0, 640, 480}},        {1000, 1000, {180, 260, 640, 480}},
        {1920, 1440, {0, 0, 1920, 1440}},    {3840, 2160, {640, 120, 2560, 1920}},
        {1279, 959, {319, 239, 640, 480}},   {1280, 960, {0, 0, 1280, 960}},
        {320, 480, {0, 120, 320, 240}},      {640, 100, {253, 0, 133, 100}},
        {1, 1, {0, 0, 1, 1}},
    };
    for (const AreaCase& c : cases) {
        const PictureArea area = pictureAreaIn(c.width, c.height);
        EXPECT_EQ(area.left, c.area.left) << c.width << " x " << c.height;
        EXPECT_EQ(area.top, c.area.top) << c.width << " x " << c.height;
        EXPECT_EQ(area.width, c.area.width) << c.width << " x " << c.height;
        EXPECT_EQ(area.height, c.area.height) << c.width << " x " << c.height;
    }
}

struct PointerCase {
    PictureArea area;
    int x, y;
    bool onPicture;
    int pictureX, pictureY;
};

TEST(PictureLayout, PointerGivesThePicturePixelUnderIt) {
    const PictureArea triple{0, 0, 1920, 1440};
    const PictureArea fullscreen{640, 120, 2560, 1920};
    const PictureArea barred{180, 260, 640, 480};
    const PictureArea half{0, 120, 320, 240};
    const PointerCase cases[] = {
        {triple, 0, 0, true, 0, 0},          {triple, 2, 2, true, 0, 0},
        {triple, 3, 5, true, 1, 1},          {triple, 1919, 1439, true, 639, 479},
        {fullscreen, 640, 120, true, 0, 0},  {fullscreen, 640 + 4 * 200 + 3, 120 + 4 * 150, true, 200, 150},
        {fullscreen, 639, 500, false, 0, 0}, {fullscreen, 3200, 500, false, 0, 0},
        {barred, 180, 260, true, 0, 0},      {barred, 819, 739, true, 639, 479},
        {barred, 179, 300, false, 0, 0},     {barred, 300, 740, false, 0, 0},
        {half, 1, 121, true, 2, 2},          {half, 100, 119, false, 0, 0},
    };
    for (const PointerCase& c : cases) {
        int px = 0;
        int py = 0;
        const bool on = picturePixelAt(c.area, c.x, c.y, px, py);
        EXPECT_EQ(on, c.onPicture) << c.x << ", " << c.y;
        if (on && c.onPicture) {
            EXPECT_EQ(px, c.pictureX) << c.x << ", " << c.y;
            EXPECT_EQ(py, c.pictureY) << c.x << ", " << c.y;
        }
    }
}

}  // namespace
