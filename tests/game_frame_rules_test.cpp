// The rules of a frame: feeding, level completion, the blast trigger, bites,
// the loss, and the game-over screen.
#include <string>

#include "frame_rules.h"
#include "game_fixture.h"
#include "graphics.h"
#include "kilotwerp_movement.h"
#include "rendering.h"

namespace {

// Calls the frame rules directly on the global game record and compares MegaChow, the timestamps
// and the blast request with worked numbers. The scripted clock stands at `now`, so an elapsed
// time is made by storing a timestamp that many seconds before it. Most tables run their cases on
// one record, so a case rewrites the fields that the case before it may have changed, or calls
// SetUp() again where a whole level or the program may have ended. Code that can end the program
// runs inside runUntilEnd(), which turns the exception into a value to check.
constexpr const char* gameOverText = "YOU HAVE FAILED TO SURVIVE. YOUR CARCASS IS NOW DINNER FOR THE KILOTWERPS.";

// Level 1 at difficulty 10, the ring on the one pellet, no kilotwerps, the
// target out of reach and the blast recharging.
class FrameRulesTest : public LevelInPlayTest {
protected:
    void SetUp() override {
        LevelInPlayTest::SetUp();
        game.levelTarget = 1000;
        game.megaChow = 100;
        game.chowCount = 1;
        game.chow[0] = {100, 100};
        game.twerpCount = 0;
        game.lastBlastTime = now;
        scripted::setPointer(100, 100, 0);
        // With one page not 0, levelScreenPages() is false, so a poll hook that waits for a level
        // or game-over screen does nothing until the rules really put one up.
        setPages(0, 1);  // as in play
    }

    // One kilotwerp on the ring, the pellet away from it.
    static void oneKilotwerpOnTheRing(double lastBiteTime) {
        // Out of the ring's reach, so that a credit for feeding cannot hide part of what the bite
        // takes.
        game.chow[0] = {500, 400};
        game.twerpCount = 1;
        game.twerps[0] = {100, 100, now, lastBiteTime};
    }

    // The game-over screen ended by a key once it is up.
    static void pressAKeyOnTheGameOverScreen() {
        // The hook runs at each poll but presses the key only once both pages are 0; in a case
        // where the game is not lost the key is never pressed.
        scripted::onPoll([] {
            if (levelScreenPages()) scripted::setKey(30, true);
        });
    }
};

struct FeedCase {
    const char* what;
    int pointUnit;
    double sinceLastFeed;  // 0 for never fed
    int before;
    int after;
    bool credited;
};

TEST_F(FrameRulesTest, TheRingOnAPelletFeedsByTheTimeSinceTheLastCredit) {
    const FeedCase cases[] = {
        {"0.4 is under the threshold", 10, 0.04, 100, 100, false},
        {"0.6 rounds to 1", 10, 0.06, 100, 101, true},
        {"half a second", 10, 0.5, 100, 105, true},
        {"a whole second credits the rate", 10, 1.0, 100, 110, true},
        {"more than a second credits no more", 10, 5.0, 100, 110, true},
        {"never fed", 10, 0.0, 100, 110, true},
        {"exactly 0.5 credits, rounded to even", 8, 0.0625, 100, 100, true},
        {"exactly 0.5 from an odd count", 8, 0.0625, 101, 102, true},
        {"a rate of 0 still resets the time", 0, 5.0, 100, 100, true},
    };
    for (const FeedCase& c : cases) {
        SCOPED_TRACE(c.what);
        game.pointUnit = c.pointUnit;
        game.megaChow = c.before;
        const double lastFeed = c.sinceLastFeed == 0.0 ? 0.0 : now - c.sinceLastFeed;
        game.lastFeedTime = lastFeed;
        applyFrameRules();
        EXPECT_EQ(game.megaChow, c.after);
        // A frame that credits nothing must leave the time alone, so that the seconds go on adding
        // up; if it were reset, a run of short frames would never reach the threshold.
        EXPECT_EQ(game.lastFeedTime, c.credited ? now : lastFeed);
    }
}

struct BiteCase {
    const char* what;
    int pointUnit;
    double sinceLastBite;  // 0 for never bitten
    int after;
    bool bitten;
};

// A bite takes twice the rate times the seconds since that kilotwerp's last bite, and must be
// above 0.5, where feeding needs only 0.5: 2 x 8 x 0.03125 is exactly 0.5 and takes nothing. Past
// one second it takes the full twice the rate, 20 here. At a rate of 0 that full bite takes
// nothing yet still moves the bite time, which exactly one second does not do.
TEST_F(FrameRulesTest, AKilotwerpOnTheRingBitesByTheTimeSinceItsLastBite) {
    const BiteCase cases[] = {
        {"0.4 is not above the threshold", 10, 0.02, 100, false},
        {"0.6 rounds to 1", 10, 0.03, 99, true},
        {"half a second", 10, 0.5, 90, true},
        {"more than a second takes twice the rate", 10, 2.0, 80, true},
        {"a slot never used takes it all at once", 10, 0.0, 80, true},
        {"exactly 0.5 takes nothing", 8, 0.03125, 100, false},
        {"exactly a second", 10, 1.0, 80, true},
        // Difficulty 200 and more: a rate of 0, whose bite clock only a full bite moves.
        {"exactly a second at a rate of 0 is no full bite", 0, 1.0, 100, false},
        {"past a second at a rate of 0", 0, 1.5, 100, true},
        {"just past it", 8, 0.0625, 99, true},
    };
    for (const BiteCase& c : cases) {
        SCOPED_TRACE(c.what);
        game.pointUnit = c.pointUnit;
        game.megaChow = 100;
        const double lastBite = c.sinceLastBite == 0.0 ? 0.0 : now - c.sinceLastBite;
        oneKilotwerpOnTheRing(lastBite);
        applyFrameRules();
        EXPECT_EQ(game.megaChow, c.after);
        EXPECT_EQ(game.twerps[0].lastBiteTime, c.bitten ? now : lastBite);
    }
}

struct ReachCase {
    int dx, dy;
    bool feeds;
    bool bites;
};

// The diagonal cases pin down how a fraction of a pixel counts. Offset (11,11) is 15.56 pixels
// away and still feeds, while 16 does not; (12,11) is 16.28 away and still bites, while 17 does
// not.
TEST_F(FrameRulesTest, PelletsReachWithinFifteenPixelsKilotwerpsSixteen) {
    const ReachCase cases[] = {
        {15, 0, true, true}, {11, 11, true, true}, {16, 0, false, true}, {12, 11, false, true}, {17, 0, false, false},
    };
    for (const ReachCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset (" << c.dx << "," << c.dy << ")");
        game.megaChow = 100;
        // The credit of the case before set this to the clock's time; without the reset no time
        // would have passed and a pellet in reach would add nothing.
        game.lastFeedTime = 0;
        game.chow[0] = {100 + c.dx, 100 + c.dy};
        applyFrameRules();
        EXPECT_EQ(game.megaChow, c.feeds ? 110 : 100);

        game.megaChow = 100;
        game.chow[0] = {500, 400};
        game.twerpCount = 1;
        game.twerps[0] = {100 + c.dx, 100 + c.dy, now, 0.0};
        applyFrameRules();
        EXPECT_EQ(game.megaChow, c.bites ? 80 : 100);
        // Taken away again so that the next case's feeding check is not mixed with a bite.
        game.twerpCount = 0;
    }
}

// The time of the last feeding is one field for the whole game, so the first pellet's credit
// leaves no elapsed time for the other two: 100 becomes 110, not 130. Bite times are kept per
// kilotwerp, so three of them take 20 each and 110 becomes 50.
TEST_F(FrameRulesTest, PelletsFeedNoFasterTogetherButKilotwerpsBiteTogether) {
    game.chowCount = 3;
    game.chow[1] = {105, 100};
    game.chow[2] = {100, 105};
    applyFrameRules();
    EXPECT_EQ(game.megaChow, 110);

    game.chowCount = 1;
    game.chow[0] = {500, 400};
    game.twerpCount = 3;
    game.twerps[0] = {100, 100, now, 0.0};
    game.twerps[1] = {110, 100, now, 0.0};
    game.twerps[2] = {100, 90, now, 0.0};
    applyFrameRules();
    EXPECT_EQ(game.megaChow, 110 - 3 * 20);
}

struct CompletionCase {
    const char* what;
    int megaChow;
    bool onPellet;
    unsigned levelAfter;
};

// The target is compared after feeding. In the last case 74 is short of 75, but the pellet's full
// credit of 10 makes it 84 and the level ends in that same frame.
TEST_F(FrameRulesTest, TheLevelIsFinishedWhenMegaChowReachesTheTarget) {
    const CompletionCase cases[] = {
        {"exactly the target", 75, false, 2},
        {"one below", 74, false, 1},
        {"fed up to it in the same frame", 74, true, 2},
    };
    for (const CompletionCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A finished level replaces the counts, the positions and the target, and an unfinished
        // one leaves its close request queued, so each case starts from a fresh machine and
        // record.
        SetUp();
        game.levelTarget = 75;
        game.megaChow = c.megaChow;
        scripted::setPointer(c.onPellet ? 100 : 300, c.onPellet ? 100 : 300, 0);
        scripted::closeRequested();
        applyFrameRules();
        EXPECT_EQ(game.level, c.levelAfter);
        // The level screen takes the close request off the queue, so a request still waiting shows
        // that no screen was put up.
        EXPECT_EQ(scripted::queuedKeyCount(), c.levelAfter == 2 ? 0 : 1);
        if (c.levelAfter == 2) {
            // Level 2 at difficulty 10 adds 5 x 10 and 2.5 x 10 x 2 to the old target: 75 + 50 +
            // 50 = 175.
            EXPECT_EQ(game.levelTarget, 175);
            EXPECT_EQ(game.twerpCount, 20);
        }
    }
}

struct RequestCase {
    const char* what;
    bool onWindow;
    int buttons;
    int requested;
};

// Any button value with the lowest bit set asks for the blast. Off the window the buttons read -1,
// which has that bit set too, so the pointer's position has to count as well. A blast that fires
// costs 50 MegaChow.
TEST_F(FrameRulesTest, TheLeftButtonOverTheWindowRequestsTheBlast) {
    const RequestCase cases[] = {
        {"left", true, 1, -1},  {"left and right", true, 3, -1}, {"left and middle", true, 5, -1},
        {"right", true, 2, 0},  {"none", true, 0, 0},            {"pointer off the window", false, 0, 0},
    };
    for (const RequestCase& c : cases) {
        SCOPED_TRACE(c.what);
        setPages(0, 1);  // a frame of its own: the last case's press has had its frame
        game.lastBlastTime = 0;  // charged
        game.megaChow = 100;
        if (c.onWindow) {
            scripted::setPointer(300, 300, c.buttons);
        } else {
            scripted::setPointerOff();  // reads -1 for the buttons too
        }
        applyFrameRules();
        EXPECT_EQ(game.blastRequested, c.requested);
        EXPECT_EQ(game.megaChow, c.requested ? 50 : 100);
    }
}

// A tap of the left button, down and up before the frame looks, fires a
// charged blast all the same; the frame after sees the button up.
TEST_F(FrameRulesTest, AClickOfNoLengthFiresAChargedBlast) {
    game.lastBlastTime = 0;  // charged
    scripted::setPointer(300, 300, 1);
    scripted::setPointer(300, 300, 0);
    applyFrameRules();
    EXPECT_EQ(game.blastRequested, -1);
    EXPECT_EQ(game.megaChow, 50);
    setPages(1, 0);  // the frame's flip
    // Cleared and charged again, so that a press wrongly seen a second time would show both as a
    // request and as another 50 MegaChow gone.
    game.blastRequested = 0;
    game.lastBlastTime = 0;
    applyFrameRules();
    EXPECT_EQ(game.blastRequested, 0);
    EXPECT_EQ(game.megaChow, 50);
}

// Where in a frame a tap of no length comes: a frame looks at the pointer
// several times, its rules only at the first look.
enum class TapComes { beforeTheRules, beforeTheMovement, beforeTheDrawing, beforeTheFlip };

struct TapCase {
    const char* what;
    TapComes comes;
    int framesBeforeTheBlast;  // frames whose rules come after the tap and fire nothing
};

// Each tap fires a charged blast in exactly one frame's rules, wherever in a
// frame it comes, and no later frame sees the button.
TEST_F(FrameRulesTest, ATapOfNoLengthFiresOnceWhereverInTheFrameItComes) {
    // Only a tap before the rules can fire in frame 0. The other three come after that frame's
    // rules have run, so the press has to be kept through the flip for the rules of frame 1.
    const TapCase cases[] = {
        {"before the frame's rules", TapComes::beforeTheRules, 0},
        {"between the rules and the kilotwerps' steps", TapComes::beforeTheMovement, 1},
        {"between the kilotwerps' steps and the drawing", TapComes::beforeTheDrawing, 1},
        {"between the drawing and the flip", TapComes::beforeTheFlip, 1},
    };
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.what);
        game.megaChow = 100;
        game.blastRequested = 0;
        game.lastBlastTime = 0;  // charged
        scripted::setPointer(300, 300, 0);  // off the pellet
        int frameOfTheBlast = -1;
        int blasts = 0;
        // The third frame is there to catch a press that is still remembered after it has fired.
        for (int frame = 0; frame < 3; ++frame) {
            const auto tapIf = [&](TapComes at) {
                if (frame == 0 && c.comes == at) {
                    scripted::setPointer(300, 300, 1);
                    scripted::setPointer(300, 300, 0);
                }
            };
            // With the pointer off the pellet and no kilotwerps, a blast is the only thing that
            // can change MegaChow, so a difference marks the frame that fired.
            const int before = game.megaChow;
            tapIf(TapComes::beforeTheRules);
            applyFrameRules();
            if (game.megaChow != before) {
                ++blasts;
                frameOfTheBlast = frame;
                game.lastBlastTime = 0;  // charged again, so a second look would fire again
            }
            // The steps of a frame are called one by one here, in place of runFrame(), so that the
            // tap can fall between any two of them.
            tapIf(TapComes::beforeTheMovement);
            moveKilotwerps();
            tapIf(TapComes::beforeTheDrawing);
            clearScreen();
            drawFrame();
            tapIf(TapComes::beforeTheFlip);
            setPages(frame % 2, 1 - frame % 2);
        }
        EXPECT_EQ(blasts, 1);
        EXPECT_EQ(frameOfTheBlast, c.framesBeforeTheBlast);
        EXPECT_EQ(game.megaChow, 50);
    }
}

struct RechargeCase {
    const char* what;
    int difficulty;
    double sinceLastBlast;
    bool fires;
};

// The cases fit a recharge of half the difficulty rounded down, less one second: 47 gives 23 - 1 =
// 22 and 3 gives 0. Difficulty 1 gives -1, so even a last blast stamped half a second ahead of the
// clock does not hold the next one back.
TEST_F(FrameRulesTest, TheBlastFiresOnceItHasRecharged) {
    const RechargeCase cases[] = {
        {"difficulty 10 recharges in 4 s", 10, 4.0, true},
        {"just before", 10, 3.99, false},
        {"difficulty 47 in 22 s", 47, 22.0, true},
        {"difficulty 47 just before", 47, 21.9, false},
        {"difficulty 3 at once", 3, 0.0, true},
        {"difficulty 1 even before the last blast's time", 1, -0.5, true},
    };
    for (const RechargeCase& c : cases) {
        SCOPED_TRACE(c.what);
        game.difficulty = c.difficulty;
        game.megaChow = 100;
        game.lastBlastTime = now - c.sinceLastBlast;
        scripted::setPointer(300, 300, 1);
        applyFrameRules();
        EXPECT_EQ(game.megaChow, c.fires ? 50 : 100);
        EXPECT_EQ(game.lastBlastTime, c.fires ? now : now - c.sinceLastBlast);
    }
}

// The request is made at (300,200), but the level screen comes before the blast. The blast then
// takes its centre from the pointer as it is after the screen, and its cost from the MegaChow
// carried over: 75 - 50 = 25.
TEST_F(FrameRulesTest, BlastAskedAsALevelEndsFiresInTheNextAtThePointer) {
    game.levelTarget = 75;
    game.megaChow = 75;
    game.chowCount = 0;
    game.lastBlastTime = 0;
    scripted::setPointer(300, 200, 1);
    // Level 2's first kilotwerp 100 pixels right of where the pointer goes
    // during the screen, the others far off in the corner.
    int layout[2 * 20 + 2 * 10] = {};
    // The table is drawn as x and y for 20 kilotwerps, then for 10 pellets. None of these places
    // is within 80 pixels of (320,240), so no draw is repeated and the later values stay in step.
    layout[0] = randomFor(420, 640);
    layout[1] = randomFor(240, 480);
    scripted::scriptRandom(layout, 60);
    scripted::onPoll([] {
        if (levelScreenPages()) scripted::setPointer(320, 240, 0);
    });
    scripted::closeRequested();
    applyFrameRules();

    ASSERT_EQ(game.level, 2u);
    EXPECT_EQ(game.megaChow, 25);
    EXPECT_EQ(game.blastX, 320);
    EXPECT_EQ(game.blastY, 240);
    // Placed at 420, 100 pixels from the blast, and thrown 110 pixels straight away from it. The
    // kilotwerp in the corner is 400 pixels off and keeps its place and its time.
    EXPECT_EQ(game.twerps[0].x, 530);
    EXPECT_EQ(game.twerps[0].y, 240);
    EXPECT_EQ(game.twerps[0].lastMoveTime, now + 2.3);
    EXPECT_EQ(game.twerps[1].x, 0);
    EXPECT_EQ(game.twerps[1].lastMoveTime, now);
}

struct LossCase {
    int before;  // a full bite then takes 20
    bool lost;
};

// The bite takes 20, so 21 leaves 1 and play goes on, 20 leaves 0 and 19 leaves -1, and both of
// those lose.
TEST_F(FrameRulesTest, TheGameIsLostAtZeroMegaChowOrLess) {
    const LossCase cases[] = {{21, false}, {20, true}, {19, true}};
    for (const LossCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "MegaChow " << c.before << " before the bite");
        SetUp();
        game.megaChow = c.before;
        oneKilotwerpOnTheRing(0.0);
        pressAKeyOnTheGameOverScreen();
        const EndOfRun end = runUntilEnd([] { applyFrameRules(); });
        EXPECT_EQ(end.ended, c.lost);
        if (c.lost) {
            EXPECT_EQ(end.code, 0);
            EXPECT_EQ(trimmed(scripted::textAt(0, 1, 1, 80)), gameOverText);
        }
    }
}

TEST_F(FrameRulesTest, AKeyAlreadyHeldEndsTheGameOverScreenOnceTheMessageIsShown) {
    setTextColour(40);
    // Starts with another page shown, so that the check for page 0 proves the screen switches to
    // it by itself.
    setPages(1, 1);
    scripted::setKey(57, true);
    const EndOfRun end = runUntilEnd([] { showGameOver(); });
    EXPECT_TRUE(end.ended);
    EXPECT_EQ(end.code, 0);
    EXPECT_EQ(scripted::shownPage(), 0);
    EXPECT_EQ(trimmed(scripted::textAt(0, 1, 1, 80)), gameOverText);
    // No colour of its own: the one in force.
    EXPECT_EQ(scripted::cellColour(0, 1, 1), 40);
}

// All three buttons are held from the start. The count of polls shows that the wait lasted until
// the key went down at poll 5000, here the highest of the 128 scan codes.
TEST_F(FrameRulesTest, MouseButtonsDoNotEndTheGameOverScreen) {
    scripted::setPointer(300, 300, 7);
    long polls = 0;
    scripted::onPoll([&] {
        if (++polls == 5000) scripted::setKey(127, true);
    });
    const EndOfRun end = runUntilEnd([] { showGameOver(); });
    EXPECT_TRUE(end.ended);
    EXPECT_EQ(end.code, 0);
    EXPECT_GE(polls, 5000);
}

}  // namespace
