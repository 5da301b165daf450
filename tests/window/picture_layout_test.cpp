// Where the picture lies in the window at every size, and which picture
// pixel the pointer is over.
#include <gtest/gtest.h>

#include "opening_size.h"
#include "picture_layout.h"

namespace {

// One desktop to open on: the usable area, the total width and height the window's frame adds to
// it, and the size expected for the picture alone, frame not included.
struct OpeningCase {
    int usableWidth, usableHeight;
    int frameWidth, frameHeight;
    WindowSize size;
};

TEST(PictureLayout, OpensAtTheLargestWholeMultipleThatFitsWithItsFrame) {
    // The frame is taken off before the multiple is chosen: 2560 x 1440 less 2 x 25 leaves 1415
    // rows, so two times 480 fits and three times does not. An exact fit counts, as in 1290 x 990
    // less 10 x 30, which is 1280 x 960. Below 640 x 480 the proportions are not kept: 640 x 479
    // stays as it is.
    const OpeningCase cases[] = {
        {1920, 1080, 0, 0, {1280, 960}},   {3840, 2160, 0, 0, {2560, 1920}}, {2560, 1440, 0, 0, {1920, 1440}},
        {2560, 1440, 2, 25, {1280, 960}},  {1024, 768, 0, 0, {640, 480}},    {640, 480, 0, 0, {640, 480}},
        {7680, 4320, 0, 0, {5760, 4320}},
        // The frame's room counts: 960 rows and a title bar of 30 do not fit 980.
        {1920, 980, 10, 30, {640, 480}},   {1920, 1040, 10, 30, {1280, 960}}, {1290, 990, 10, 30, {1280, 960}},
        // Too small for one: all of the usable area, the picture shrunk.
        {320, 240, 0, 0, {320, 240}},      {640, 479, 0, 0, {640, 479}},     {330, 270, 10, 30, {320, 240}},
    };
    for (const OpeningCase& c : cases) {
        const WindowSize size = openingSize(c.usableWidth, c.usableHeight, c.frameWidth, c.frameHeight);
        EXPECT_EQ(size.width, c.size.width) << c.usableWidth << " x " << c.usableHeight << ", frame " << c.frameWidth;
        EXPECT_EQ(size.height, c.size.height) << c.usableWidth << " x " << c.usableHeight << ", frame " << c.frameWidth;
    }
}

// A window size and the way of placing, with the rectangle expected in window pixels; what lies
// outside it is the bars.
struct AreaCase {
    PicturePlacing placing;
    int width, height;
    PictureArea area;
};

TEST(PictureLayout, TakesTheLargestWholeMultipleCentredOrShrinksToFit) {
    constexpr PicturePlacing whole = PicturePlacing::wholeMultiple;
    constexpr PicturePlacing twoThirds = PicturePlacing::wholeMultipleFillingTwoThirds;
    // Odd margins and shrunk sides round down: 1279 - 640 leaves 639, so the left bar is 319, and
    // a height of 100 gives a width of 133. A side never reaches zero, hence 1 x 1. The two-thirds
    // limit is inclusive: 640 of 960 is exactly two thirds and stays whole, while 640 of 961 falls
    // short and the picture fills the width, 961 x 720.
    const AreaCase cases[] = {
        {whole, 640, 480, {0, 0, 640, 480}},          {whole, 1000, 1000, {180, 260, 640, 480}},
        {whole, 1920, 1440, {0, 0, 1920, 1440}},      {whole, 3840, 2160, {640, 120, 2560, 1920}},
        {whole, 1279, 959, {319, 239, 640, 480}},     {whole, 1280, 960, {0, 0, 1280, 960}},
        {whole, 320, 480, {0, 120, 320, 240}},        {whole, 640, 100, {253, 0, 133, 100}},
        {whole, 1, 1, {0, 0, 1, 1}},
        // A whole multiple where it fills two thirds of the side that limits it, else filled.
        {twoThirds, 1000, 1000, {0, 125, 1000, 750}},  {twoThirds, 1279, 959, {0, 0, 1278, 959}},
        {twoThirds, 700, 500, {30, 10, 640, 480}},     {twoThirds, 1920, 1440, {0, 0, 1920, 1440}},
        {twoThirds, 1170, 2532, {0, 827, 1170, 877}},  {twoThirds, 2532, 1170, {626, 105, 1280, 960}},
        {twoThirds, 960, 720, {160, 120, 640, 480}},   {twoThirds, 961, 721, {0, 0, 961, 720}},
        {twoThirds, 320, 480, {0, 120, 320, 240}},
    };
    for (const AreaCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << (c.placing == whole ? "" : ", two thirds"));
        const PictureArea area = pictureAreaIn(c.width, c.height, c.placing);
        EXPECT_EQ(area.left, c.area.left);
        EXPECT_EQ(area.top, c.area.top);
        EXPECT_EQ(area.width, c.area.width);
        EXPECT_EQ(area.height, c.area.height);
    }
}

// The expected rows count from the picture's own top, not the window's: the area with top 20 still
// expects page row 479 at 479 * 3 = 1437.
struct RowsCase {
    PictureArea area;
    int firstRow, rowCount;
    OutputRows rows;
};

// The output rows that page rows are drawn into: k each at a whole multiple;
// shrunk, the rows that show them, none for a page row that no output row shows.
TEST(PictureLayout, PageRowsAreDrawnIntoTheOutputRowsThatShowThem) {
    // At half size output row r shows page row 2r, so page row 1 has no output row and gets a
    // count of 0, while page row 2 gets output row 1.
    const RowsCase cases[] = {
        {{0, 0, 640, 480}, 0, 480, {0, 480}},   {{0, 0, 1280, 960}, 3, 2, {6, 4}},
        {{10, 20, 1920, 1440}, 479, 1, {1437, 3}}, {{0, 0, 320, 240}, 0, 8, {0, 4}},
        {{0, 0, 320, 240}, 1, 1, {1, 0}},       {{0, 0, 320, 240}, 2, 1, {1, 1}},
        {{0, 0, 320, 240}, 472, 8, {236, 4}},
    };
    for (const RowsCase& c : cases) {
        const OutputRows rows = outputRowsOf(c.area, c.firstRow, c.rowCount);
        EXPECT_EQ(rows.first, c.rows.first) << c.area.width << " wide, rows from " << c.firstRow;
        EXPECT_EQ(rows.count, c.rows.count) << c.area.width << " wide, rows from " << c.firstRow;
    }
}

// The expected picture pixel matters only where onPicture is true; the zeros in the other cases
// are fillers.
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
    // The bar is subtracted, then the scale undone, rounding down: x 1443 in fullscreen is 803
    // into the picture, and 803 / 4 gives 200. Left and top edges belong to the picture, right and
    // bottom ones do not: 640 + 2560 = 3200 is already outside.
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
        // A wrong hit or miss has been reported above, so the coordinates are compared only when
        // both sides agree on a hit; their values after a miss are left open.
        if (on && c.onPicture) {
            EXPECT_EQ(px, c.pictureX) << c.x << ", " << c.y;
            EXPECT_EQ(py, c.pictureY) << c.x << ", " << c.y;
        }
    }
}

}  // namespace
