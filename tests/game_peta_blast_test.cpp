// The Peta-blast: its cost, its throw with the wrap at the edges, and the freeze.
#include "game_fixture.h"
#include "peta_blast.h"

namespace {


// Starts with MegaChow for one shot: a blast costs 50 and needs more than that, so 100 pays for
// the first and the 50 left is too little for a second.
class PetaBlastTest : public LevelInPlayTest {
protected:
    void SetUp() override {
        LevelInPlayTest::SetUp();
        game.megaChow = 100;
        game.lastBlastTime = 0;
    }

    // One kilotwerp, the blast centred on the pointer.
    static void fireWithOneKilotwerp(int centreX, int centreY, int x, int y) {
        // Only slot 0 is in play, and its lastMoveTime of 0.0 lies in the past, so the kilotwerp
        // is not frozen when the blast goes off.
        scripted::setPointer(centreX, centreY, 1);
        game.twerpCount = 1;
        game.twerps[0] = {x, y, 0.0, 0.0};
        firePetaBlast();
    }
};

TEST_F(PetaBlastTest, TheBlastFiresOnlyWhenMegaChowIsAboveItsCost) {
    scripted::setPointer(300, 200, 1);
    game.megaChow = 50;
    firePetaBlast();
    EXPECT_EQ(game.megaChow, 50);
    EXPECT_EQ(game.lastBlastTime, 0.0);
    EXPECT_EQ(game.blastX, 0);

    // With nothing in reach it still costs and restarts the recharge.
    game.megaChow = 51;
    // 51 is the smallest amount that fires, leaving 51 - 50 = 1. The checks above must come first,
    // as they rely on the blast fields still being untouched.
    firePetaBlast();
    EXPECT_EQ(game.megaChow, 1);
    EXPECT_EQ(game.lastBlastTime, now);
    EXPECT_EQ(game.blastX, 300);
    EXPECT_EQ(game.blastY, 200);
}

struct ThrowCase {
    const char* what;
    int centreX, centreY;
    int x, y;
    int thrownX, thrownY;
};

TEST_F(PetaBlastTest, ThrowsKilotwerpsInReachAwayAndWrapsThemAtTheEdges) {
    // A throw is 110 pixels straight away from the centre, wrapped at 640 across and 480 down: 600
    // + 110 = 710 becomes 70, and 30 - 110 = -80 becomes 400. On the diagonal each axis gets 110 /
    // 1.414, about 77.8, so 210 ends at 288.
    const ThrowCase cases[] = {
        {"right, past the right edge", 540, 240, 600, 240, 70, 240},
        {"left, past the left edge", 60, 240, 20, 240, 550, 240},
        {"down, past the bottom", 100, 400, 100, 450, 100, 80},
        {"up, past the top", 500, 100, 500, 30, 500, 400},
        {"down, staying on the window", 600, 150, 600, 200, 600, 310},
        {"along the diagonal", 200, 200, 210, 210, 288, 288},
        {"126 pixels away is in reach", 300, 200, 426, 200, 536, 200},
        {"127 pixels away is not", 300, 200, 427, 200, 427, 200},
        {"on the centre it goes along +x", 300, 200, 300, 200, 410, 200},
        {"centred off the window at (-1, -1)", -1, -1, 50, 50, 128, 128},
    };
    for (const ThrowCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Refilled for each row, or the second shot would find only 50. lastBlastTime is left as
        // the row before set it, so the rows also expect firePetaBlast to fire without waiting for
        // the recharge.
        game.megaChow = 100;
        // With the pointer off the window the centre reads as (-1, -1). The helper would put the
        // pointer on a position instead, so this row sets up its kilotwerp by hand.
        if (c.centreX < 0) {
            scripted::setPointerOff();
            game.twerpCount = 1;
            game.twerps[0] = {c.x, c.y, 0.0, 0.0};
            firePetaBlast();
        } else {
            fireWithOneKilotwerp(c.centreX, c.centreY, c.x, c.y);
        }
        EXPECT_EQ(game.twerps[0].x, c.thrownX);
        EXPECT_EQ(game.twerps[0].y, c.thrownY);
        EXPECT_EQ(game.blastX, c.centreX);
        EXPECT_EQ(game.blastY, c.centreY);
    }
}

struct FreezeCase {
    int difficulty;
    double freeze;
};

TEST_F(PetaBlastTest, AThrownKilotwerpIsFrozenForLessTimeTheHarderTheGame) {
    // The rows fit 23 / difficulty seconds with a floor of 0.5: 23 / 10 = 2.3, 23 / 46 = 0.5,
    // while 23 / 47 and the negative result for -10 are both raised to 0.5.
    const FreezeCase cases[] = {{1, 23.0}, {10, 2.3}, {46, 0.5}, {47, 0.5}, {-10, 0.5}};
    for (const FreezeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty);
        game.difficulty = c.difficulty;
        game.megaChow = 100;
        fireWithOneKilotwerp(300, 200, 350, 200);
        // A freeze is stored as a lastMoveTime in the future; there is no separate flag for it.
        EXPECT_DOUBLE_EQ(game.twerps[0].lastMoveTime, now + c.freeze);
    }
}

TEST_F(PetaBlastTest, OnlyKilotwerpsInReachAreMovedOrFrozen) {
    scripted::setPointer(300, 200, 1);
    game.twerpCount = 3;
    game.twerps[0] = {350, 200, 990.0, 0.0};  // in reach
    game.twerps[1] = {600, 400, 990.0, 0.0};  // far off
    game.twerps[2] = {300, 300, now + 5, 0.0};  // frozen already: thrown and frozen afresh
    firePetaBlast();
    EXPECT_EQ(game.twerps[0].x, 460);
    EXPECT_EQ(game.twerps[1].x, 600);
    EXPECT_EQ(game.twerps[1].y, 400);
    EXPECT_EQ(game.twerps[1].lastMoveTime, 990.0);
    EXPECT_EQ(game.twerps[2].y, 410);
    // The new freeze replaces the old one even when it ends sooner: now + 5 becomes now + 2.3.
    EXPECT_DOUBLE_EQ(game.twerps[2].lastMoveTime, now + 2.3);
}

}  // namespace
