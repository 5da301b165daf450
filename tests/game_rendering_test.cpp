// The picture of a frame: pellets, kilotwerps, blast rings, the player's ring,
// and the head-up display's texts, colours and gauge.
#include <string>

#include "game_fixture.h"
#include "graphics.h"
#include "rendering.h"

namespace {


// Difficulty 10 (recharge 4 s, rings for 0.22 s), nothing on the field, the
// pointer low on the window, the blast never fired and MegaChow not low.
class RenderingTest : public LevelInPlayTest {
protected:
    void SetUp() override {
        LevelInPlayTest::SetUp();
        // 50 of 100 is well above a tenth, so the MegaChow line keeps colour 7 unless a test
        // lowers it. The pointer at y 450 keeps the player's ring clear of the pixels the other
        // tests probe.
        game.megaChow = 50;
        game.levelTarget = 100;
        scripted::setPointer(320, 450, 0);
    }

    static void drawAt(double clock) {
        scripted::setClock(clock);
        // Without the clearing, shapes from an earlier row of the same test would still be on page
        // 0, which at() and row() read.
        clearScreen();
        drawFrame();
    }

    static int at(int x, int y) { return scripted::pixel(0, x, y); }
    static std::string row(int r, int column, int length) { return scripted::textAt(0, r, column, length); }
};

TEST_F(RenderingTest, PelletsAreBlueAndMovingKilotwerpsRed) {
    game.chowCount = 1;
    game.chow[0] = {100, 100};
    game.twerpCount = 1;
    game.twerps[0] = {200, 200, now - 1.0, 0.0};
    drawAt(now);
    // The probes lie on the outlines: a pellet has radius 5 and a kilotwerp radius 6.
    EXPECT_EQ(at(105, 100), 1);
    EXPECT_EQ(at(100, 95), 1);
    EXPECT_EQ(at(100, 100), 0);  // an outline
    EXPECT_EQ(at(206, 200), 40);
    EXPECT_EQ(at(200, 194), 40);
}

struct FrozenCase {
    const char* what;
    // Added to the clock to give lastMoveTime: a positive value is a freeze still running.
    double lastMoveFromClock;
    double clock;
    int colour;
};

TEST_F(RenderingTest, FrozenKilotwerpsBlinkDarkRedTenCountsASecond) {
    // 1000.125 is an odd count of tenths, 1000.25 an even one.
    const FrozenCase cases[] = {
        {"moving, odd tenth", -1.0, 1000.125, 40},  {"moving, even tenth", -1.0, 1000.25, 40},
        {"due this very moment, odd", 0.0, 1000.125, 4}, {"due this very moment, even", 0.0, 1000.25, 0},
        {"frozen, odd", 1.0, 1000.125, 4},           {"frozen, even", 1.0, 1000.25, 0},
    };
    for (const FrozenCase& c : cases) {
        SCOPED_TRACE(c.what);
        game.twerpCount = 1;
        game.twerps[0] = {200, 200, c.clock + c.lastMoveFromClock, 0.0};
        drawAt(c.clock);
        EXPECT_EQ(at(206, 200), c.colour);
    }
}

struct RingCase {
    const char* what;
    int difficulty;
    double sinceLastBlast;  // a negative value: never fired
    int smallest;           // 999: no ring
};

TEST_F(RenderingTest, BlastRingsShrinkAwayFromTheCentreOutwards) {
    // Rings stand 10 pixels apart up to radius 120, and the inner limit climbs from 0 to 120
    // during the 0.22 s. At 0.1 s it is 120 * 0.1 / 0.22, about 55, so 60 is the smallest ring
    // left. With difficulty -10 the duration is negative and has passed even at the moment of the
    // blast.
    const RingCase cases[] = {
        {"at the blast: thirteen rings down to radius 0", 10, 0.0, 0},
        {"smallest radius 55: seven rings", 10, 0.1, 60},
        {"smallest radius 60: the same seven", 10, 0.11, 60},
        {"just before the end: the outer ring alone", 10, 0.219, 120},
        {"after 2.2 / difficulty seconds: none", 10, 0.22, 999},
        {"never fired: none", 10, -1.0, 999},
        {"a negative difficulty: none", -10, 0.0, 999},
    };
    for (const RingCase& c : cases) {
        SCOPED_TRACE(c.what);
        game.difficulty = c.difficulty;
        game.blastX = 320;
        game.blastY = 240;
        // A lastBlastTime of 0.0 stands for never fired.
        game.lastBlastTime = c.sinceLastBlast < 0 ? 0.0 : now - c.sinceLastBlast;
        drawAt(now);
        for (int r = 0; r <= 120; r += 10) {
            // Walks right from the centre, where each ring crosses the row y = 240. A smallest of
            // 999 is beyond every radius, so all thirteen probes must then be black.
            EXPECT_EQ(at(320 + r, 240), r >= c.smallest ? 40 : 0) << "radius " << r;
        }
    }
}

TEST_F(RenderingTest, ThePlayersRingIsGreenAtThePointer) {
    scripted::setPointer(200, 300, 0);
    drawAt(now);
    EXPECT_EQ(at(210, 300), 48);
    EXPECT_EQ(at(190, 300), 48);
    EXPECT_EQ(at(200, 310), 48);
    EXPECT_EQ(at(200, 290), 48);

    // Off the window the ring sits at (-1, -1); a quarter of it shows below
    // the MegaChow line.
    scripted::setPointerOff();
    drawAt(now);
    int green = 0;
    // The ring has radius 10, so around y = -1 its lowest point is y = 9, just inside the rows
    // searched here.
    for (int y = 8; y <= 10; ++y) {
        for (int x = 0; x <= 10; ++x) green += at(x, y) == 48;
    }
    EXPECT_GT(green, 0);
}

TEST_F(RenderingTest, AChargedBlastShowsAFullYellowBarAndBlinkingReady) {
    // The "Peta-blast" label sets no colour of its own but takes the one in force, so 33 must turn
    // up in its cells.
    setTextColour(33);  // as the last frame left it
    drawAt(1001.25);
    EXPECT_EQ(row(1, 52, 10), "Peta-blast");
    EXPECT_EQ(scripted::cellColour(0, 1, 52), 33);
    EXPECT_EQ(row(2, 52, 10), "  READY!  ");
    // Column 54 holds the R, after the two leading spaces.
    EXPECT_EQ(scripted::cellColour(0, 2, 54), 40);
    EXPECT_EQ(at(500, 0), 44);
    EXPECT_EQ(at(639, 7), 44);
    EXPECT_EQ(at(499, 0), 0);
    EXPECT_EQ(at(500, 8), 0);

    // Hidden in the even seconds.
    drawAt(1000.25);
    EXPECT_EQ(row(2, 52, 10), std::string(10, ' '));
    // Only the word blinks; the full bar stays.
    EXPECT_EQ(at(639, 7), 44);
}

TEST_F(RenderingTest, TheChargingLabelCyclesEveryOnePointSixSeconds) {
    // Fifths of a second counted from 5000, which is 0 modulo 8.
    const char* labels[8] = {"CHARGING...", "CHARGING...", "CHARGING   ", "CHARGING   ",
                             "CHARGING.  ", "CHARGING.  ", "CHARGING.. ", "CHARGING.. "};
    for (int j = 0; j < 8; ++j) {
        SCOPED_TRACE(testing::Message() << "fifth " << j);
        // The extra 0.1 puts each clock in the middle of its fifth, so rounding in 0.2 * j cannot
        // tip it into a neighbour: 1000.1 * 5 = 5000.5, counted as 5000.
        const double clock = 1000.1 + 0.2 * j;
        // Moves along with the clock, so every pass is one second into the 4 s recharge and still
        // charging.
        game.lastBlastTime = clock - 1.0;
        drawAt(clock);
        EXPECT_EQ(row(2, 52, 11), labels[j]);
        EXPECT_EQ(scripted::cellColour(0, 2, 52), 32);
        // The label's 32 does not last: the MegaChow line, drawn later, leaves 7 behind.
        EXPECT_EQ(scripted::textColour(), 7);
    }
}

struct GaugeCase {
    double sinceLastBlast;
    int rightEdge;
    int colour;
    bool charging;
};

TEST_F(RenderingTest, TheGaugeGrowsInGreyAndTurnsYellowWhenAlmostCharged) {
    // Recharge 4 s: 35 pixels a second, grey 16 to 30 while charging.
    const GaugeCase cases[] = {
        {1.0, 535, 20, true}, {2.0, 570, 24, true}, {3.0, 605, 27, true},
        {3.84, 634, 30, true}, {3.88, 636, 44, false},
    };
    for (const GaugeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sinceLastBlast << " s after a blast");
        game.lastBlastTime = now - c.sinceLastBlast;
        drawAt(now);
        EXPECT_EQ(at(500, 0), c.colour);
        EXPECT_EQ(at(c.rightEdge, 7), c.colour);
        // The pixel past the right edge must be black, which pins the bar's exact length.
        EXPECT_EQ(at(c.rightEdge + 1, 0), 0);
        EXPECT_EQ(row(2, 52, 8) == "CHARGING", c.charging);
    }
}

TEST_F(RenderingTest, BelowDifficultyFourTheBlastIsAlwaysChargingWithNoBar) {
    const int difficulties[] = {3, 2, 1, -10};
    for (int difficulty : difficulties) {
        // 0.0 is a blast never fired, which at difficulty 10 would show READY.
        for (double lastBlast : {0.0, now - 1.0}) {
            SCOPED_TRACE(testing::Message() << "difficulty " << difficulty << ", last blast at " << lastBlast);
            game.difficulty = difficulty;
            game.lastBlastTime = lastBlast;
            drawAt(now);
            EXPECT_EQ(row(2, 52, 8), "CHARGING");
            int bar = 0;
            // The count starts at 488, left of the bar's usual start at 500, so a bar drawn the
            // wrong way from there would be noticed too.
            for (int x = 488; x < 640; ++x) bar += at(x, 0) != 0;
            EXPECT_EQ(bar, 0);
        }
    }
}

struct MegaChowCase {
    const char* what;
    int megaChow, levelTarget;
    double clock;  // 1000.5 an odd count of halves, 1000.0 an even one
    const char* line;
    int colour;
};

TEST_F(RenderingTest, TheMegaChowLineTurnsRedAndBlinksAtATenthOfTheTargetOrLess) {
    // Low means megaChow / levelTarget is at most 0.1. The last row shows it is the ratio that
    // counts: 50 is more than a tenth of -75, yet 50 / -75 is negative and so low. Numbers from
    // zero up carry a leading space, which a minus sign replaces.
    const MegaChowCase cases[] = {
        {"11 of 100 is not low", 11, 100, 1000.0, "MegaChow: 11 out of: 100", 7},
        {"half the target", 150, 300, 1000.5, "MegaChow: 150 out of: 300", 7},
        {"exactly a tenth is low, shown", 10, 100, 1000.5, "MegaChow: 10 out of: 100", 40},
        {"exactly a tenth is low, hidden", 10, 100, 1000.0, "", 40},
        {"below zero", -5, 100, 1000.5, "MegaChow:-5 out of: 100", 40},
        {"a falling target below zero", 50, -75, 1000.5, "MegaChow: 50 out of:-75", 40},
    };
    for (const MegaChowCase& c : cases) {
        SCOPED_TRACE(c.what);
        game.megaChow = c.megaChow;
        game.levelTarget = c.levelTarget;
        drawAt(c.clock);
        EXPECT_EQ(trimmed(row(1, 1, 40)), c.line);
        // A hidden line leaves no text whose colour could be checked.
        if (*c.line != '\0') {
            EXPECT_EQ(scripted::cellColour(0, 1, 1), c.colour);
        }
        // Left in force for the FPS line, shown or not.
        EXPECT_EQ(scripted::textColour(), c.colour);
    }
}

TEST_F(RenderingTest, TheFpsLineAndTheNextLabelTakeTheMegaChowColour) {
    // Frames alternate between the pages: the first is drawn on page 0, the second on page 1 and
    // the third on page 0 again, hence the page numbers read below.
    setPages(0, 1);
    game.megaChow = 10;
    runFrame();
    EXPECT_EQ(scripted::textAt(0, 3, 1, 5), "FPS: ");
    EXPECT_EQ(scripted::cellColour(0, 3, 1), 40);
    runFrame();
    // The colour outlives its frame: the label is drawn before the MegaChow line sets a colour, so
    // it still shows the 40 left by the frame before.
    EXPECT_EQ(scripted::cellColour(1, 1, 52), 40);

    // One above a tenth of the target ends the warning, and the FPS line returns to 7 in the same
    // frame.
    game.megaChow = 11;
    runFrame();
    EXPECT_EQ(scripted::cellColour(0, 3, 1), 7);
}

}  // namespace
