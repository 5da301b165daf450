// Distances, contact and headings between window points.
#include <gtest/gtest.h>

#include "geometry.h"

namespace {

// Checks pointDistance, inContact and headingDegrees against tables of window points. Distance and
// contact rows are also tried with the two points swapped, since the result must not depend on
// their order; headings run one way, because there the direction matters. The functions take plain
// ints, so the tests need no game state.
struct DistanceCase {
    int x1, y1, x2, y2;
    int distance;
};

TEST(GeometryTest, DistanceIsTheWholePixelsRoundedDownEitherWay) {
    // (11, 11) is 15.56 from the origin and counts as 15.
    const DistanceCase cases[] = {
        {0, 0, 0, 0, 0},   {0, 0, 3, 4, 5},    {0, 0, 1, 1, 1},       {0, 0, 11, 11, 15},
        {0, 0, 16, 0, 16}, {0, 0, 15, 8, 17},  {-1, -1, 639, 479, 800}, {600, 440, 100, 100, 604},
    };
    for (const DistanceCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x1 << "," << c.y1 << ") to (" << c.x2 << "," << c.y2 << ")");
        EXPECT_EQ(pointDistance(c.x1, c.y1, c.x2, c.y2), c.distance);
        EXPECT_EQ(pointDistance(c.x2, c.y2, c.x1, c.y1), c.distance);
    }
}

// The first disc sits at (0, 0), so xB and yB are also the offset between the centres.
struct ContactCase {
    int rA, xB, yB, rB;
    bool touching;
};

// Contact goes by the whole-pixel distance: (15, 5) is 15.8 away, which counts as 15 and touches
// with radii 10 and 5, while (90, 90) gives 127 against 126 and misses.
TEST(GeometryTest, DiscsTouchUpToTheSumOfTheirRadii) {
    // The ring on a pellet (10 and 5) and a kilotwerp in a blast (6 and 120).
    const ContactCase cases[] = {
        {10, 11, 11, 5, true},   {10, 15, 5, 5, true},    {10, 16, 0, 5, false},
        {6, 126, 0, 120, true},  {6, 89, 89, 120, true},  {6, 127, 0, 120, false}, {6, 90, 90, 120, false},
    };
    for (const ContactCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "radii " << c.rA << "+" << c.rB << " at (" << c.xB << "," << c.yB << ")");
        EXPECT_EQ(inContact(0, 0, c.rA, c.xB, c.yB, c.rB), c.touching);
        EXPECT_EQ(inContact(c.xB, c.yB, c.rB, 0, 0, c.rA), c.touching);
    }
}

// y grows downwards, so headings turn clockwise on the screen. They are rounded to a whole degree:
// 1 pixel above 1000 to the right is 359.94, hence 360, and 1 below is 0.06, hence 0.
struct HeadingCase {
    const char* where;
    int x1, y1, x2, y2;
    int heading;
};

TEST(GeometryTest, HeadingPointsFromTheFirstPointToTheSecond) {
    const HeadingCase cases[] = {
        {"right, same y", 300, 200, 400, 200, 360},
        {"1000 right, 1 below", 0, 0, 1000, 1, 0},
        {"1000 right, 1 above", 0, 0, 1000, -1, 360},
        {"right and below", 300, 200, 310, 210, 45},
        {"straight below", 300, 200, 300, 250, 90},
        {"left and below", 300, 200, 290, 210, 135},
        {"left, same y", 300, 200, 250, 200, 180},
        {"left and above", 300, 200, 290, 190, 225},
        {"straight above", 300, 200, 300, 150, 270},
        {"right and above", 300, 200, 310, 190, 315},
        {"from off the window towards the corner", -1, -1, 50, 50, 45},
        // Two equal points have no direction; the game takes 0.
        {"the same point", 120, 80, 120, 80, 0},
    };
    for (const HeadingCase& c : cases) {
        SCOPED_TRACE(c.where);
        EXPECT_EQ(headingDegrees(c.x1, c.y1, c.x2, c.y2), c.heading);
    }
}

}  // namespace
