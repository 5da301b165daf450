// Kilotwerp movement with fixed random draws: who chases, what it chases, the
// wandering heading, the step length and the window's edges.
#include <initializer_list>

#include "game_fixture.h"
#include "kilotwerp_movement.h"
#include "services.h"

namespace {

// Checks moveKilotwerps by fixing its random draws, the pointer and the clock, then reading
// game.twerps. A kilotwerp that is due takes its draws in a set order: the chance to chase, a
// heading if it wanders, then the x and y factors. place comes before moveWith, which queues the
// draws and makes one movement call. A marker queued behind the expected draws shows, through
// nextDraw, whether the movement took the right number.
constexpr int half = 16384;     // a draw of 0.5: axis factor 1.00, heading 180
constexpr int quarter = 8192;   // a draw of 0.25: axis factor 0.87, heading 90
constexpr int marker = 777;     // a draw left for the test to find

struct Point {
    int x, y;
};

// One kilotwerp at speed 60 whose last step was a second ago, one pellet.
class MovementTest : public LevelInPlayTest {
protected:
    void SetUp() override {
        // The base set-up runs first, so that the values below replace what it leaves in the game.
        LevelInPlayTest::SetUp();
        game.twerpSpeed = 60;
        game.twerpCount = 1;
        game.chowCount = 1;
    }

    static void place(Point player, Point pellet, Point twerp, double sinceLastStep = 1.0) {
        scripted::setPointer(player.x, player.y, 0);
        game.chow[0] = {pellet.x, pellet.y};
        game.twerps[0] = {twerp.x, twerp.y, now - sinceLastStep, 0.0};
    }

    static void moveWith(std::initializer_list<int> draws) {
        scripted::scriptRandom(draws);
        moveKilotwerps();
    }

    static Point twerpAt() { return {game.twerps[0].x, game.twerps[0].y}; }

    // The next draw, to see how many the movement took.
    static int nextDraw() { return static_cast<int>(randomUnit() * 32768); }
};

// A macro rather than a function, so that a failure names the line in the test. The point is
// copied first and so evaluated once.
#define EXPECT_AT(point, ex, ey)      \
    do {                              \
        const Point p_ = (point);     \
        EXPECT_EQ(p_.x, ex);          \
        EXPECT_EQ(p_.y, ey);          \
    } while (0)

struct TargetCase {
    const char* what;
    Point player, pellet, twerp;
    Point after;
};

// The choice compares the kilotwerp's distance to the pellet with the player's distance to it. In
// the second row these are 100 and 60, so it goes for the pellet; in the first they are 60 and
// 116, so it goes for the player.
TEST_F(MovementTest, ChasersGoForThePlayersPelletOnlyWhenFartherFromIt) {
    const TargetCase cases[] = {
        {"nearer the pellet than the player: the player", {320, 240}, {420, 300}, {420, 240}, {360, 240}},
        {"farther from the pellet: the pellet", {320, 240}, {320, 300}, {420, 300}, {360, 300}},
        {"as near the pellet as the player: the player", {320, 240}, {320, 340}, {420, 340}, {378, 298}},
    };
    for (const TargetCase& c : cases) {
        SCOPED_TRACE(c.what);
        place(c.player, c.pellet, c.twerp);
        moveWith({0, half, half, marker});
        EXPECT_AT(twerpAt(), c.after.x, c.after.y);
        EXPECT_EQ(game.twerps[0].lastMoveTime, now);
        EXPECT_EQ(nextDraw(), marker);  // chance, then the two factors
    }
}

// Two pellets as near the player: the first of them is the player's pellet.
TEST_F(MovementTest, OfPelletsAsNearThePlayerTheFirstIsThePlayers) {
    const Point pellets[][2] = {{{320, 340}, {320, 140}}, {{320, 140}, {320, 340}}};
    for (const auto& pair : pellets) {
        SCOPED_TRACE(testing::Message() << "the first at y " << pair[0].y);
        place({320, 240}, pair[0], {520, 240});
        game.chowCount = 2;
        game.chow[1] = {pair[1].x, pair[1].y};
        moveWith({0, half, half, marker});
        EXPECT_LT(twerpAt().x, 520);
        EXPECT_EQ(twerpAt().y > 240, pair[0].y > 240) << "heading for the first pellet";
        EXPECT_EQ(nextDraw(), marker);
    }
}

// One in 16 of 32768 draws is 2048, so 2047 chases and 2048 wanders; one in 30 is 1092.3, so 1092
// still chases. At 149 pixels even the highest draw does.
struct ChaseCase {
    int distance;
    int chanceDraw;
    bool chases;
};

TEST_F(MovementTest, NearKilotwerpsAlwaysChaseAndFartherOnesByChance) {
    // Odds of 1 in (distance div 25 + 10): 16 at 150, 30 at 500.
    const ChaseCase cases[] = {
        {149, 32767, true}, {150, 2047, true}, {150, 2048, false}, {500, 1092, true}, {500, 1093, false},
    };
    for (const ChaseCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "distance " << c.distance << ", chance draw " << c.chanceDraw);
        // The pellet under the kilotwerp, so a chaser goes for the player, to the left.
        const Point twerp{20 + c.distance, 240};
        place({20, 240}, twerp, twerp);
        moveWith({c.chanceDraw, quarter, quarter, quarter, marker});
        if (c.chases) {
            // 60 * 0.87 = 52.2 pixels, rounded to 52.
            EXPECT_AT(twerpAt(), twerp.x - 52, 240);
            // A chaser takes three draws, so the fourth is still there.
            EXPECT_EQ(nextDraw(), quarter);
        } else {
            // Wandering draws its heading (90, down) before the factors.
            EXPECT_AT(twerpAt(), twerp.x, 292);
            EXPECT_EQ(nextDraw(), marker);
        }
    }
}

struct HeadingCase {
    int headingDraw;
    Point after;
};

TEST_F(MovementTest, AWandererStepsAlongARandomWholeDegree) {
    // The heading is draw * 360 / 32768, cut to a whole degree: 4096 gives 45, and 32767 gives
    // 359. At 359 the 60-pixel step rises by 1.05 pixels, hence y 239.
    const HeadingCase cases[] = {
        {0, {380, 240}},     {4096, {362, 282}},  {quarter, {320, 300}}, {half, {260, 240}},
        {24576, {320, 180}}, {32767, {380, 239}},
    };
    for (const HeadingCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "heading draw " << c.headingDraw);
        // Player and pellet are 372 pixels off, so the odds of a chase are 1 in 24 and a draw of
        // 32767 wanders.
        place({20, 20}, {20, 20}, {320, 240});
        moveWith({32767, c.headingDraw, half, half});
        EXPECT_AT(twerpAt(), c.after.x, c.after.y);
    }
}

struct StepCase {
    const char* what;
    int speed;
    double sinceLastStep;
    int dx;
};

TEST_F(MovementTest, AStepCoversTheTimeSinceTheLastOneUpToOneSecond) {
    // 1/64 and 1/128 are exact in binary, so these rows fall precisely where they should around
    // the limit of one pixel: 64 / 64 = 1 steps, 64 / 128 = 0.5 does not.
    const StepCase cases[] = {
        {"half a second", 60, 0.5, 30},
        {"a second", 60, 1.0, 60},
        {"five seconds count as one", 60, 5.0, 60},
        {"exactly one pixel's worth is due", 64, 1.0 / 64, 1},
        {"half a pixel's worth is not", 64, 1.0 / 128, 0},
        {"a negative speed never steps", -10, 5.0, 0},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.what);
        game.twerpSpeed = c.speed;
        place({20, 20}, {20, 20}, {320, 240}, c.sinceLastStep);
        moveWith({32767, 0, half, half});
        EXPECT_AT(twerpAt(), 320 + c.dx, 240);
    }
}

// The x draw comes first. 42.43 * 0.75 = 31.8 gives 32, and 42.43 * 1.24 = 52.6 gives 53.
struct FactorCase {
    int xDraw, yDraw;
    int dx, dy;
};

TEST_F(MovementTest, EachAxisHasItsOwnRandomFactor) {
    // Heading 45: 42.43 pixels on each axis before the factors 0.75 to 1.24.
    const FactorCase cases[] = {{0, 0, 32, 32}, {32767, 32767, 53, 53}, {0, 32767, 32, 53}, {half, half, 42, 42}};
    for (const FactorCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "draws " << c.xDraw << ", " << c.yDraw);
        place({20, 20}, {20, 20}, {320, 240});
        moveWith({32767, 4096, c.xDraw, c.yDraw});
        EXPECT_AT(twerpAt(), 320 + c.dx, 240 + c.dy);
    }
}

// Positions run from 0 to 639 and from 0 to 479. A step beyond is cut to the edge and does not
// wrap: 630 + 60 = 690 becomes 639.
struct EdgeCase {
    Point twerp;
    int headingDraw;
    Point after;
};

TEST_F(MovementTest, TheWindowsEdgesStopAStep) {
    const EdgeCase cases[] = {
        {{630, 240}, 0, {639, 240}},
        {{5, 240}, half, {0, 240}},
        {{320, 470}, quarter, {320, 479}},
        {{320, 5}, 24576, {320, 0}},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "from (" << c.twerp.x << "," << c.twerp.y << ")");
        place({320, 240}, {320, 240}, c.twerp);
        moveWith({32767, c.headingDraw, half, half});
        EXPECT_AT(twerpAt(), c.after.x, c.after.y);
    }
}

// With lastMoveTime at or after the present, the time since the last step is zero or negative, so
// no step is due.
struct StillCase {
    const char* what;
    int twerpCount;
    double lastMoveTime;
};

TEST_F(MovementTest, KilotwerpsThatAreNotDueStayPutAndDrawNothing) {
    const StillCase cases[] = {
        {"frozen by a blast", 1, now + 1.0},
        {"frozen until this very moment", 1, now},
        {"no kilotwerps at all", 0, 0.0},
    };
    for (const StillCase& c : cases) {
        SCOPED_TRACE(c.what);
        place({320, 240}, {320, 240}, {400, 300});
        game.twerpCount = c.twerpCount;
        // Must follow place, which writes a time of its own.
        game.twerps[0].lastMoveTime = c.lastMoveTime;
        moveWith({marker});
        EXPECT_AT(twerpAt(), 400, 300);
        EXPECT_EQ(game.twerps[0].lastMoveTime, c.lastMoveTime);
        EXPECT_EQ(nextDraw(), marker);
    }
}

TEST_F(MovementTest, EachSteppingKilotwerpReadsThePointerAfresh) {
    game.twerpCount = 2;
    place({50, 100}, {300, 300}, {100, 100});
    game.twerps[1] = {300, 300, now - 1.0, 0.0};
    // The pointer jumps once the first kilotwerp has stepped (three clock
    // readings) and the second has found itself due (the fourth).
    scripted::onPoll([] {
        if (scripted::clockReadingCount() >= 4) scripted::setPointer(350, 300, 0);
    });
    moveWith({0, half, half, 0, half, half});
    EXPECT_AT(twerpAt(), 40, 100);
    EXPECT_EQ(game.twerps[1].x, 360);
    EXPECT_EQ(game.twerps[1].y, 300);
}

}  // namespace
