// Pages, circles and boxes, read back as pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <set>
#include <utility>

#include "graphics.h"
#include "scripted.h"

namespace {

using Pixels = std::set<std::pair<int, int>>;

// Every pixel of page 0 in the colour.
Pixels pixelsOf(int colour) {
    Pixels found;
    for (int y = 0; y < screenHeight; ++y) {
        for (int x = 0; x < screenWidth; ++x) {
            if (scripted::pixel(0, x, y) == colour) found.insert({x, y});
        }
    }
    return found;
}

class Drawing : public ::testing::Test {
protected:
    void SetUp() override { scripted::reset(); }
};

TEST_F(Drawing, CircleOfRadiusZeroIsOnePixel) {
    drawCircle(10, 20, 0, 5);
    EXPECT_EQ(pixelsOf(5), (Pixels{{10, 20}}));
}

TEST_F(Drawing, CircleIsAClosedOutlineWhoseCentreRowSpansTheDiameter) {
    drawCircle(100, 100, 10, 48);
    const Pixels ring = pixelsOf(48);
    // The centre row holds x - r and x + r and nothing between them.
    EXPECT_TRUE(ring.count({90, 100}) && ring.count({110, 100}));
    EXPECT_TRUE(ring.count({100, 90}) && ring.count({100, 110}));
    for (int x = 91; x < 110; ++x) EXPECT_FALSE(ring.count({x, 100})) << x;
    for (const auto& [x, y] : ring) {
        const int dx = x - 100;
        const int dy = y - 100;
        EXPECT_NEAR(dx * dx + dy * dy, 100, 10) << x << "," << y;  // one pixel thick, on the circle
        EXPECT_TRUE(ring.count({200 - x, y}) && ring.count({x, 200 - y}));  // symmetric
    }
    // Each row from top to bottom is reached: the outline has no gaps in y.
    for (int y = 90; y <= 110; ++y) {
        bool rowHit = false;
        for (int x = 90; x <= 110; ++x) rowHit = rowHit || ring.count({x, y});
        EXPECT_TRUE(rowHit) << y;
    }
}

TEST_F(Drawing, CircleIsClippedAtEveryEdge) {
    drawCircle(-1, -1, 10, 48);  // the ring of a pointer off the window
    drawCircle(639, 479, 6, 40);
    const Pixels corner = pixelsOf(48);
    EXPECT_FALSE(corner.empty());
    // Only the quarter inside the page shows: (-1 + 1, -1 + 10) and its mirror.
    EXPECT_TRUE(corner.count({0, 9}) && corner.count({9, 0}));
    for (const auto& [x, y] : corner) EXPECT_NEAR((x + 1) * (x + 1) + (y + 1) * (y + 1), 100, 10);
    EXPECT_TRUE(pixelsOf(40).count({633, 479}));
    drawCircle(5000, 5000, 20, 7);
    drawCircle(-1e300, 1e300, 1e300, 7);
    EXPECT_TRUE(pixelsOf(7).empty());
}

TEST_F(Drawing, NegativeRadiusDrawsNothing) {
    drawCircle(50, 50, -1, 9);
    EXPECT_TRUE(pixelsOf(9).empty());
}

TEST_F(Drawing, RealCoordinatesRoundHalfAwayFromZero) {
    drawCircle(10.5, 20.49, 0, 3);
    drawCircle(-0.5, 30, 0, 4);  // rounds to -1: off the page
    drawCircle(0.49, 30, 0, 6);
    EXPECT_EQ(pixelsOf(3), (Pixels{{11, 20}}));
    EXPECT_TRUE(pixelsOf(4).empty());
    EXPECT_EQ(pixelsOf(6), (Pixels{{0, 30}}));
}

// The pixels of one circle drawn as in play (into the page not shown), as
// offsets from its centre.
Pixels outlineAt(int cx, int cy, int radius) {
    scripted::reset();
    setPages(0, 1);
    drawCircle(cx, cy, radius, 9);
    Pixels offsets;
    for (const auto& [x, y] : pixelsOf(9)) offsets.insert({x - cx, y - cy});
    return offsets;
}

// Every small radius is drawn from a precomputed outline where the circle lies
// wholly on the page and plotted pixel by pixel where it reaches an edge; the
// large ones are always plotted. Each must be the same outline either way.
TEST(CircleRadius, IsASymmetricOutlineOnTheCircleReachingEveryRow) {
    for (int r = 0; r <= 20; ++r) {
        SCOPED_TRACE(r);
        const Pixels ring = outlineAt(320, 240, r);
        EXPECT_TRUE(ring.count({-r, 0}) && ring.count({r, 0}) && ring.count({0, -r}) && ring.count({0, r}));
        for (const auto& [dx, dy] : ring) {
            EXPECT_LE(std::abs(dx * dx + dy * dy - r * r), r) << dx << "," << dy;
            EXPECT_TRUE(ring.count({-dx, dy}) && ring.count({dx, -dy}) && ring.count({dy, dx})) << dx << "," << dy;
        }
        for (int dy = -r; dy <= r; ++dy) {
            bool rowHit = false;
            for (int dx = -r; dx <= r; ++dx) rowHit = rowHit || ring.count({dx, dy});
            EXPECT_TRUE(rowHit) << dy;
        }
    }
}

TEST(CircleRadius, AtTheEdgesLosesOnlyWhatLiesBeyondThem) {
    for (int r = 0; r <= 20; ++r) {
        SCOPED_TRACE(r);
        const Pixels ring = outlineAt(320, 240, r);
        EXPECT_EQ(outlineAt(r, r, r), ring);
        EXPECT_EQ(outlineAt(639 - r, 479 - r, r), ring);
        Pixels withoutLeftColumn;
        Pixels withoutBottomRow;
        for (const auto& [dx, dy] : ring) {
            if (dx != -r) withoutLeftColumn.insert({dx, dy});
            if (dy != r) withoutBottomRow.insert({dx, dy});
        }
        EXPECT_EQ(outlineAt(r - 1, 240, r), withoutLeftColumn);
        EXPECT_EQ(outlineAt(320, 480 - r, r), withoutBottomRow);
    }
}

struct BoxCase {
    double x1, y1, x2, y2;
    int left, top, right, bottom;  // the pixels filled, both corners included
};

TEST(Boxes, FillEveryPixelBetweenTheCorners) {
    const BoxCase cases[] = {
        BoxCase{500, 0, 535, 7, 500, 0, 535, 7},          // the gauge bar's shape
        BoxCase{535, 7, 500, 0, 500, 0, 535, 7},          // corners in the other order
        BoxCase{500, 7, 535, 0, 500, 0, 535, 7},
        BoxCase{3, 3, 3, 3, 3, 3, 3, 3},                  // one pixel
        BoxCase{500, 0, 517.5, 7, 500, 0, 518, 7},        // a real right edge, half away from zero
        BoxCase{500, 0, 517.49, 7, 500, 0, 517, 7},
        BoxCase{600, 470, 2000, 900, 600, 470, 639, 479}, // clipped at the far edges
        BoxCase{-20, -5, 4, 2, 0, 0, 4, 2},               // and at the near ones
        BoxCase{500, 0, 1e308, 7, 500, 0, 639, 7}};
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2);
        scripted::reset();
        fillBox(c.x1, c.y1, c.x2, c.y2, 44);
        Pixels expected;
        for (int y = c.top; y <= c.bottom; ++y) {
            for (int x = c.left; x <= c.right; ++x) expected.insert({x, y});
        }
        EXPECT_EQ(pixelsOf(44), expected);
    }
}

TEST_F(Drawing, BoxesWhollyOffThePageOrWithNoEdgeDrawNothing) {
    fillBox(700, 10, 800, 20, 44);
    fillBox(-30, -30, -1, -1, 44);
    fillBox(0, 0, std::nan(""), 7, 44);
    EXPECT_TRUE(pixelsOf(44).empty());
}

TEST_F(Drawing, DrawingGoesToTheWorkPageAndClearScreenClearsOnlyIt) {
    setPages(1, 0);
    fillBox(0, 0, 9, 9, 12);
    EXPECT_EQ(scripted::pixel(1, 5, 5), 12);
    EXPECT_EQ(scripted::pixel(0, 5, 5), 0);
    setPages(0, -1);
    fillBox(0, 0, 9, 9, 13);
    setTextCursor(5, 5);
    clearScreen();
    EXPECT_EQ(scripted::pixel(0, 5, 5), 0);
    EXPECT_EQ(scripted::pixel(1, 5, 5), 12);
    EXPECT_EQ(scripted::textRow(), 1);
    EXPECT_EQ(scripted::textColumn(), 1);
}

struct PagesCase {
    int work, visible;
    int expectWork, expectShown;  // starting from work 1, shown 1
};

TEST(PageChoice, PicksKeepsOrResets) {
    const PagesCase cases[] = {
        PagesCase{0, 1, 0, 1}, PagesCase{1, 0, 1, 0}, PagesCase{0, 0, 0, 0}, PagesCase{-1, 0, 1, 0},
        PagesCase{0, -1, 0, 1}, PagesCase{-1, -1, 0, 0}};
    for (const PagesCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.work << "," << c.visible);
        scripted::reset();
        setPages(1, 1);
        setPages(c.work, c.visible);
        EXPECT_EQ(scripted::workPage(), c.expectWork);
        EXPECT_EQ(scripted::shownPage(), c.expectShown);
    }
}

}  // namespace
