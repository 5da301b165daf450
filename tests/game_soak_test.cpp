// Long games on the scripted back end with a restless player: the pointer
// wanders in and out of the window, buttons and keys go down and up, codes
// pile into the key queue, and the clock runs at uneven frame rates. After
// every frame the record must be sound, and the game may end only on the
// game-over screen or by Escape, with exit code 0.
//
// MEGACHOW_SOAK_FRAMES (default 3000) sets the frames per answer; a longer run:
//   MEGACHOW_SOAK_FRAMES=200000 build/tests/scripted_tests --gtest_filter='*Soak*'
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "game_fixture.h"

namespace {

constexpr int escapeScanCode = 1;
const std::string gameOverText = "YOU HAVE FAILED TO SURVIVE.";

int framesPerAnswer() {
    const char* set = std::getenv("MEGACHOW_SOAK_FRAMES");
    return set != nullptr ? std::atoi(set) : 3000;
}

// The player, played at every poll of the clock, the keys or the mouse.
class RestlessPlayer {
public:
    explicit RestlessPlayer(unsigned seed) : random_(seed) {}

    void act() {
        if (chance(0.002)) {
            if (chance(0.1)) {
                scripted::setPointerOff();
                pointerOn_ = false;
            } else if (game.chowCount > 0 && chance(0.7)) {
                // Mostly it goes for a pellet, so that levels get finished.
                const ChowPellet& pellet = game.chow[pick(0, game.chowCount - 1)];
                x_ = pellet.x + pick(-8, 8);
                y_ = pellet.y + pick(-8, 8);
                pointerOn_ = x_ >= 0 && x_ < 640 && y_ >= 0 && y_ < 480;
                if (!pointerOn_) scripted::setPointerOff();
            } else {
                x_ = pick(-20, 660);  // sometimes just past the edges, which the window reports as off
                y_ = pick(-20, 500);
                pointerOn_ = x_ >= 0 && x_ < 640 && y_ >= 0 && y_ < 480;
                if (!pointerOn_) scripted::setPointerOff();
            }
        }
        if (chance(0.001)) buttons_ = chance(0.5) ? 0 : pick(1, 7);
        if (pointerOn_) scripted::setPointer(x_, y_, buttons_);
        if (heldKey_ == 0 && chance(0.0005)) {
            heldKey_ = pick(2, 127);  // never Escape: that ends the game only when the test says so
            scripted::setKey(heldKey_, true);
            releaseAfter_ = pick(10, 5000);
        } else if (heldKey_ != 0 && --releaseAfter_ <= 0) {
            scripted::setKey(heldKey_, false);
            heldKey_ = 0;
        }
        if (chance(0.0005)) {
            if (chance(0.1)) {
                scripted::closeRequested();
            } else {
                scripted::typeCode(static_cast<std::uint8_t>(pick(1, 255)));
            }
        }
    }

    // Lets go of everything, so that only the Escape the test holds counts.
    void stop() {
        if (heldKey_ != 0) scripted::setKey(heldKey_, false);
        heldKey_ = 0;
        buttons_ = 0;
    }

private:
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    std::mt19937 random_;
    int x_ = 320, y_ = 240, buttons_ = 0;
    bool pointerOn_ = false;
    int heldKey_ = 0;
    int releaseAfter_ = 0;
};

// What must hold between any two frames.
void expectSoundRecord() {
    if (game.difficulty >= 0) {
        ASSERT_GE(game.twerpCount, 0);
        ASSERT_LE(game.twerpCount, twerpCapacity);
    }
    ASSERT_GE(game.chowCount, 1);
    ASSERT_LE(game.chowCount, chowCapacity);
    for (int i = 0; i < game.chowCount; ++i) {
        ASSERT_TRUE(game.chow[i].x >= 0 && game.chow[i].x < 640 && game.chow[i].y >= 0 && game.chow[i].y < 480) << i;
    }
    for (int i = 0; i < game.twerpCount; ++i) {
        ASSERT_TRUE(game.twerps[i].x >= 0 && game.twerps[i].x < 640 && game.twerps[i].y >= 0 && game.twerps[i].y < 480)
            << i;
    }
}

struct GameOutcome {
    int frames = 0;
    long levels = 0;
    int blasts = 0;
    bool byEscape = false;
};

class Soak : public GameTest {
protected:
    static GameOutcome playOneGame(const std::string& answer, unsigned seed, int limit);
};

// One game with the answer, for at most `limit` frames; then Escape.
GameOutcome Soak::playOneGame(const std::string& answer, unsigned seed, int limit) {
    freshMachine();
    RestlessPlayer player(seed);
    std::mt19937 frameTimes(seed);
    GameOutcome outcome;
    scripted::setClockStep(1e-6);
    scriptFromWindowOpen([answer] { typeAnswer(answer); }, [&] {
        if (!outcome.byEscape && game.difficulty != 0) player.act();
        // Escape, once the test holds it, is let go while a level screen
        // waits for every key to be released, and held again in play.
        if (outcome.byEscape) scripted::setKey(escapeScanCode, !levelScreenPages());
    });
    const EndOfRun end = runUntilEnd([&] {
        startUp();
        expectSoundRecord();
        for (; outcome.frames < limit && !::testing::Test::HasFatalFailure(); ++outcome.frames) {
            // Uneven frames: mostly fast, now and then a long stall.
            const bool stall = std::uniform_int_distribution<int>(0, 199)(frameTimes) == 0;
            scripted::advanceClock(stall ? 1.5 : 0.002);
            const std::uint32_t level = game.level;
            const Kilotwerp beyond = game.twerps[twerpCapacity - 1];
            const double lastBlast = game.lastBlastTime;
            runFrame();
            outcome.levels += game.level - level;
            outcome.blasts += game.lastBlastTime != lastBlast ? 1 : 0;
            expectSoundRecord();
            // Entries past the live counts are not touched by a frame that sets no level up.
            if (game.level == level && game.twerpCount < twerpCapacity) {
                ASSERT_EQ(game.twerps[twerpCapacity - 1].x, beyond.x);
                ASSERT_EQ(game.twerps[twerpCapacity - 1].lastMoveTime, beyond.lastMoveTime);
            }
        }
        // Still playing after all those frames: Escape held at the end of a
        // frame ends it. A frame that finishes its level first shows the
        // level screen, which Escape ends; the next frame then ends the game.
        player.stop();
        outcome.byEscape = true;
        scripted::setKey(escapeScanCode, true);
        runFrame();
        runFrame();
    });
    if (::testing::Test::HasFatalFailure()) return outcome;
    EXPECT_TRUE(end.ended) << "the game went on past Escape";
    EXPECT_EQ(end.code, 0);
    if (!outcome.byEscape) {
        // It ended before the test held Escape: only the game-over screen may do that.
        EXPECT_EQ(scripted::textAt(scripted::shownPage(), 1, 1, static_cast<int>(gameOverText.size())),
                  gameOverText)
            << "after " << outcome.frames << " frames";
    }
    return outcome;
}

// Games one after another until the answer has had its frames (or, for answers
// that lose in the first frame, a good number of games).
TEST_F(Soak, StaysSoundAndEndsOnlyByItsTwoExits) {
    const char* const cases[] = {"1", "0.1", "2.3", "9.9", "50", "60", "-1", "214748364.7"};
    for (const char* c : cases) {
        SCOPED_TRACE(c);
        const std::string answer = c;
        const int frames = framesPerAnswer();
        int played = 0;
        long levels = 0;
        int blasts = 0;
        int games = 0;
        int lost = 0;
        for (; played < frames && games < 200 && !HasFailure(); ++games) {
            const GameOutcome outcome = playOneGame(answer, 1000u * games + static_cast<unsigned>(answer.size()),
                                                    frames - played);
            played += outcome.frames;
            levels += outcome.levels;
            blasts += outcome.blasts;
            lost += outcome.byEscape ? 0 : 1;
        }
        std::printf("soak of %s: %d frames, %ld levels, %d blasts, %d games, %d lost\n", answer.c_str(), played, levels,
                    blasts, games, lost);
    }
}

}  // namespace
