// Starting levels: the screens and their wait, the level's numbers, and the
// placing of kilotwerps and chow.
#include <string>
#include <vector>

#include "game_fixture.h"
#include "graphics.h"
#include "level_flow.h"
#include "main_loop.h"

namespace {

// Starts levels under a scripted clock, pointer and random sequence, then compares the numbers and
// positions left in the global game record. A level screen blocks until a key, a button or a close
// request ends it, so each test arranges that exit before the call. Targets build on the one
// before, so tests that check them start levels in order or write the earlier target themselves.
// The placing tests depend on the exact order in which random values, the clock and the pointer
// are read.
class LevelFlowTest : public GameTest {
protected:
    // A level screen ended at once by a close request.
    static void startLevelClosed(int n) {
        // Has to be queued before the call, which does not return without it. The wait takes it
        // off the queue, so each start needs a request of its own.
        scripted::closeRequested();
        startLevel(n);
    }
};

struct LevelNumbers {
    int level;
    int twerpCount;
    int twerpSpeed;
    int chowCount;
    int levelTarget;
};

// With difficulty d and level n the rows follow d x n kilotwerps, a speed of 5d + 10n, and a
// target raised by 5d + 2.5dn. Level 3 gives 30 kilotwerps, a speed of 50 + 30 = 80, and 175 + 50
// + 75 = 300. The rows must stay in level order because each target adds to the last.
TEST_F(LevelFlowTest, LevelsAtDifficultyTenGrowInCountSpeedAndTarget) {
    game.difficulty = 10;
    const LevelNumbers levels[] = {
        {1, 10, 60, 10, 75}, {2, 20, 70, 10, 175}, {3, 30, 80, 10, 300}, {4, 40, 90, 10, 450}, {5, 50, 100, 9, 625},
    };
    for (const LevelNumbers& expected : levels) {
        SCOPED_TRACE(expected.level);
        startLevelClosed(expected.level);
        EXPECT_EQ(game.level, static_cast<unsigned>(expected.level));
        EXPECT_EQ(game.twerpCount, expected.twerpCount);
        EXPECT_EQ(game.twerpSpeed, expected.twerpSpeed);
        EXPECT_EQ(game.chowCount, expected.chowCount);
        EXPECT_EQ(game.levelTarget, expected.levelTarget);
        // Set at the first level only and carried through the others.
        EXPECT_EQ(game.megaChow, 50);
    }
}

TEST_F(LevelFlowTest, TargetsRoundTheirHalvesToEven) {
    game.difficulty = 15;
    const int targets[] = {112, 262, 450};
    for (int level = 1; level <= 3; ++level) {
        startLevelClosed(level);
        EXPECT_EQ(game.levelTarget, targets[level - 1]) << "level " << level;
    }
    EXPECT_EQ(game.megaChow, 33);
}

// The count is 10 less a fifth of the level, rounded down: level 44 gives 10 - 8 = 2. From level
// 45 on it is held at 1, so there is always something to feed on.
TEST_F(LevelFlowTest, OnePelletFewerEveryFifthLevelDownToOne) {
    game.difficulty = 1;
    const int chowAt[][2] = {{1, 10}, {4, 10}, {5, 9}, {9, 9}, {10, 8}, {44, 2}, {45, 1}, {100, 1}};
    for (const auto& entry : chowAt) {
        startLevelClosed(entry[0]);
        EXPECT_EQ(game.chowCount, entry[1]) << "level " << entry[0];
    }
}

// Difficulty times level passes the limit at 10 x 51 and at 30 x 17, both 510, and is cut to 500.
TEST_F(LevelFlowTest, KilotwerpsStopAtFiveHundred) {
    const int cases[][3] = {{10, 49, 490}, {10, 50, 500}, {10, 51, 500}, {30, 16, 480}, {30, 17, 500}};
    for (const auto& c : cases) {
        game.difficulty = c[0];
        startLevelClosed(c[1]);
        EXPECT_EQ(game.twerpCount, c[2]) << "difficulty " << c[0] << " level " << c[1];
    }
}

TEST_F(LevelFlowTest, StartingMegaChowIsFiveHundredOverTheDifficultyRoundedDown) {
    const int cases[][2] = {{250, 2}, {251, 1}, {500, 1}, {501, 0}, {-10, -50}};
    for (const auto& c : cases) {
        game.difficulty = c[0];
        startLevelClosed(1);
        EXPECT_EQ(game.megaChow, c[1]) << "difficulty " << c[0];
    }
}

// The count is kept as the negative product and not raised to 0, so the placing loop runs no times
// and draws no random values. The target falls by the usual sums: -50 - 25 = -75, then -75 - 50 -
// 50 = -175.
TEST_F(LevelFlowTest, ANegativeDifficultyPlacesNoKilotwerpsAndLowersTheTarget) {
    game.difficulty = -10;
    scripted::scriptRandom({100, 200, 300});
    startLevelClosed(1);
    EXPECT_EQ(game.twerpCount, -10);
    EXPECT_EQ(game.levelTarget, -75);
    // The first random values went to the pellets.
    EXPECT_EQ(game.chow[0].x, 100 * 640 / 32768);
    startLevelClosed(2);
    EXPECT_EQ(game.levelTarget, -175);
}

TEST_F(LevelFlowTest, NumbersBeyondThirtyTwoBitsWrapOrSaturate) {
    // A typed 50000000 is a difficulty of 500000000: five times it wraps.
    game.difficulty = 500000000;
    startLevelClosed(1);
    EXPECT_EQ(game.twerpSpeed, -1794967286);  // 2500000010 less 2^32
    EXPECT_EQ(game.twerpCount, 500);
    EXPECT_EQ(game.megaChow, 0);
    // The wrapped five-times term, -1794967296, then 2.5 per unit of difficulty.
    EXPECT_EQ(game.levelTarget, -544967296);

    // A target total past the 32-bit range stops at its end.
    game.difficulty = 1000;
    // Level 2 at difficulty 1000 adds 5000 + 5000, which would make 2147490000. Unlike the
    // five-times term above, the total does not wrap but stays at the largest 32-bit value.
    game.levelTarget = 2147480000;
    startLevelClosed(2);
    EXPECT_EQ(game.levelTarget, 2147483647);
    game.difficulty = -1000;
    game.levelTarget = -2147480000;
    startLevelClosed(2);
    // Written as a subtraction because 2147483648 by itself does not fit an int.
    EXPECT_EQ(game.levelTarget, -2147483647 - 1);
}

TEST_F(LevelFlowTest, KilotwerpsAreNeverPlacedWithinEightyPixelsOfThePointer) {
    scripted::setPointer(320, 240, 0);
    // With the clock moving a second at each reading, the time stored with a kilotwerp tells which
    // try placed it.
    scripted::setClockStep(1.0);
    scripted::scriptRandom({
        randomFor(320, 640), randomFor(240, 480),  // on the pointer: again
        randomFor(399, 640), randomFor(240, 480),  // 79 away: again
        randomFor(400, 640), randomFor(240, 480),  // 80 away: kept
        randomFor(0, 640), randomFor(0, 480),      // the next kilotwerp
    });
    placeKilotwerps(2);
    EXPECT_EQ(game.twerps[0].x, 400);
    EXPECT_EQ(game.twerps[0].y, 240);
    // Each try reads the clock afresh: the third reading belongs to the kept one.
    EXPECT_EQ(game.twerps[0].lastMoveTime, 1002.0);
    EXPECT_EQ(game.twerps[1].x, 0);
    EXPECT_EQ(game.twerps[1].y, 0);
    EXPECT_EQ(game.twerps[1].lastMoveTime, 1003.0);
}

// Both tries draw the same spot. The first is refused because the pointer is on it; the second is
// kept only because the pointer, read after that try's clock reading, has moved 400 pixels away.
TEST_F(LevelFlowTest, EachPlacingTryReadsThePointerAfresh) {
    scripted::setPointer(320, 240, 0);
    // The pointer leaves once the second try has read the clock.
    scripted::onPoll([] {
        if (scripted::clockReadingCount() >= 2) scripted::setPointer(0, 0, 0);
    });
    scripted::scriptRandom({randomFor(320, 640), randomFor(240, 480), randomFor(320, 640), randomFor(240, 480)});
    placeKilotwerps(1);
    EXPECT_EQ(game.twerps[0].x, 320);
    EXPECT_EQ(game.twerps[0].y, 240);
    EXPECT_EQ(scripted::clockReadingCount(), 2);
}

TEST_F(LevelFlowTest, AllKilotwerpsArePlacedBeforeAllPelletsEachXBeforeY) {
    // With the pointer off the window placing measures from (-1, -1).
    game.difficulty = 2;
    std::vector<int> values;
    // The values all differ, so a swapped order would show, and the last, 5000 + 1100 x 23 =
    // 30300, still fits 15 bits. The first kilotwerp lands at (97, 89), far enough from the
    // pointer that no try is repeated.
    for (int i = 0; i < 4 + 20; ++i) values.push_back(5000 + 1100 * i);
    scripted::scriptRandom(values.data(), static_cast<int>(values.size()));
    startLevelClosed(1);
    ASSERT_EQ(game.twerpCount, 2);
    ASSERT_EQ(game.chowCount, 10);
    auto x = [&](int i) { return values[i] * 640 / 32768; };
    auto y = [&](int i) { return values[i] * 480 / 32768; };
    EXPECT_EQ(game.twerps[0].x, x(0));
    EXPECT_EQ(game.twerps[0].y, y(1));
    EXPECT_EQ(game.twerps[1].x, x(2));
    EXPECT_EQ(game.twerps[1].y, y(3));
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(game.chow[i].x, x(4 + 2 * i)) << "pellet " << i;
        EXPECT_EQ(game.chow[i].y, y(5 + 2 * i)) << "pellet " << i;
    }
}

TEST_F(LevelFlowTest, ASetUpKeepsBiteTimesAndEntriesBeyondTheLiveCounts) {
    game.difficulty = 1;
    game.twerps[0].lastBiteTime = 990.0;
    // Five kilotwerps use entries 0 to 4 and nine pellets use 0 to 8, so entries 5 and 9 are the
    // first that the set-up must leave alone.
    game.twerps[5].x = 77;
    game.chow[9].x = 66;
    startLevelClosed(5);  // 5 kilotwerps, 9 pellets
    EXPECT_EQ(game.twerps[0].lastBiteTime, 990.0);
    EXPECT_EQ(game.twerps[1].lastBiteTime, 0.0);
    EXPECT_EQ(game.twerps[5].x, 77);
    EXPECT_EQ(game.chow[9].x, 66);
}

TEST_F(LevelFlowTest, TheStartScreenAndTheBetweenLevelsScreenInTheColourInForce) {
    game.difficulty = 10;
    std::string rows[2];
    int colour = -1;
    scripted::onPoll([&] {
        // Only the first poll's screen is kept, since the text may be gone by the time
        // startLevel() returns. A row read is 80 characters wide, so it is never empty once taken.
        if (rows[0].empty()) {
            rows[0] = scripted::textAt(0, 1, 1, 80);
            rows[1] = scripted::textAt(0, 2, 1, 80);
            colour = scripted::cellColour(0, 1, 1);
        }
    });
    startLevelClosed(1);
    EXPECT_EQ(trimmed(rows[0]), "Press Any Key To Start Game! (or any mouse button ;) )");
    EXPECT_EQ(trimmed(rows[1]), "");
    EXPECT_EQ(colour, 15);
    EXPECT_EQ(scripted::shownPage(), 0);

    // Emptying the row makes the hook take the next screen as well.
    rows[0].clear();
    setTextColour(40);
    startLevelClosed(2);
    EXPECT_EQ(trimmed(rows[0]), "Level 1 Finished!");
    EXPECT_EQ(trimmed(rows[1]), "Press Any Key To Continue to Level (or any mouse button ;) ) 2");
    EXPECT_EQ(colour, 40);
}

// How a level screen's wait is ended.
struct WaitExit {
    const char* what;
    int scanCode;  // -1 for none
    int buttons;
};

// A key or button held down ends the wait, but the next level is set up only after it is let go,
// so the press cannot carry over into play.
TEST_F(LevelFlowTest, AnyKeyOrMouseButtonEndsTheWaitOncePlayerLetsGo) {
    const WaitExit exits[] = {
        {"scan code 0", 0, 0},    {"Escape", 1, 0},         {"space", 57, 0},         {"scan code 127", 127, 0},
        {"left button", -1, 1},   {"right button", -1, 2},  {"middle button", -1, 4},
    };
    for (const WaitExit& exit : exits) {
        SCOPED_TRACE(exit.what);
        freshMachine();
        game.difficulty = 10;
        game.level = 1;
        if (exit.scanCode >= 0) scripted::setKey(exit.scanCode, true);
        scripted::setPointer(320, 240, exit.buttons);
        // The player lets go a while after the screen is up; until then the
        // next level is not set up.
        long polls = 0;
        // A number no level has here, so that reading 1 afterwards proves the hook ran and found
        // the old level still in force.
        unsigned levelAtRelease = 99;
        scripted::onPoll([&] {
            if (++polls == 2000) {
                levelAtRelease = game.level;
                // Lets go of whichever key the case holds, so the hook need not know its scan
                // code.
                scripted::focusLost();
                scripted::setPointer(320, 240, 0);
            }
        });
        startLevel(2);
        EXPECT_EQ(levelAtRelease, 1u);
        EXPECT_EQ(game.level, 2u);
    }
}

TEST_F(LevelFlowTest, WithoutAKeyAButtonOrACloseRequestTheWaitGoesOn) {
    game.difficulty = 10;
    game.level = 1;
    scripted::setPointerOff();  // buttons read -1 there, which is no button
    scripted::typeText("ab");
    scripted::typeExtended('H');
    // Much smaller than the fixture's budget: this wait is meant to run out, and does so by
    // throwing ScriptExhausted.
    scripted::setPollBudget(100000);
    EXPECT_THROW(startLevel(2), scripted::ScriptExhausted);
    EXPECT_EQ(game.level, 1u);
    // The typed keys were read and thrown away, so an empty queue together with the exception
    // shows that they do not end the wait.
    EXPECT_EQ(scripted::queuedKeyCount(), 0);
}

TEST_F(LevelFlowTest, TypedKeysAreDrainedOnePerPassUntilTheCloseRequest) {
    game.difficulty = 10;
    scripted::typeText("abc");
    scripted::closeRequested();
    // The poll at which each queued key was taken.
    std::vector<long> drainedAt;
    drainedAt.reserve(8);
    int queued = scripted::queuedKeyCount();
    scripted::onPoll([&] {
        if (scripted::queuedKeyCount() != queued) {
            queued = scripted::queuedKeyCount();
            drainedAt.push_back(scripted::pollCount());
        }
    });
    startLevel(1);
    // Three letters and the close request. The request is last in the queue, so it ends the wait
    // only after each letter has used up a pass.
    ASSERT_EQ(drainedAt.size(), 4u);
    // A pass looks at 128 keys, the mouse and one queued key.
    for (int i = 1; i < 4; ++i) EXPECT_EQ(drainedAt[i] - drainedAt[i - 1], 130);
    EXPECT_EQ(game.level, 1u);
}

TEST_F(LevelFlowTest, ACloseRequestMadeDuringPlayEndsTheNextLevelScreen) {
    startUpAnswering("1");
    // Without kilotwerps no bite can lower MegaChow between here and the frame that has to reach
    // the target.
    game.twerpCount = 0;
    scripted::closeRequested();
    runFrame();
    runFrame();
    // Play does not read the key queue.
    EXPECT_EQ(scripted::queuedKeyCount(), 1);
    // Reaching the target makes the next frame put up a level screen, which ends at once on the
    // request left waiting since play. Without it the wait would go on until the poll budget ran
    // out.
    game.megaChow = game.levelTarget;
    runFrame();
    EXPECT_EQ(game.level, 2u);
    EXPECT_EQ(scripted::queuedKeyCount(), 0);
}

// The key goes up at poll 500 and the button at poll 1000, so a return before 1000 would mean that
// only the keys were waited for.
TEST_F(LevelFlowTest, WaitForReleaseReturnsOnlyWhenNothingIsHeld) {
    scripted::setKey(100, true);
    scripted::setPointer(10, 10, 1);
    long polls = 0;
    scripted::onPoll([&] {
        ++polls;
        if (polls == 500) scripted::setKey(100, false);
        if (polls == 1000) scripted::setPointer(10, 10, 0);
    });
    waitForRelease();
    EXPECT_GE(polls, 1000);
}

}  // namespace
