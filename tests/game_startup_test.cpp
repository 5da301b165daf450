// Start-up and the frame loop: the difficulty prompt, the start-up order, the
// FPS line, the page flip and the end on Escape.
#include <string>

#include "game_fixture.h"
#include "main_loop.h"

namespace {

// Drives start-up and single frames on the scripted back end and checks the game record and the
// text on its two pages. Each start-up case types an answer, lets startUp() or startUpAnswering()
// run through to play, then reads the globals it set. The frame tests begin from an emptied field
// and call runFrame() directly, setting the clock by hand where time matters. Page numbers in the
// checks depend on call order: play starts drawing page 0 with page 1 shown, and each frame swaps
// them.
constexpr std::string_view prompt = "Difficulty? (1=easy, higher = harder)? ";
constexpr std::string_view notANumber = "The difficulty must be a number of at least 0.1.";
constexpr std::string_view tooLarge = "That number is too large to be a difficulty.";

class StartUpTest : public GameTest {
protected:
    // Start-up, then nothing on the field, so that frames only count and flip.
    static void startEmptyGame() {
        // The counts are cleared only after start-up, because setting up level 1 fills them.
        startUpAnswering("1");
        game.twerpCount = 0;
        game.chowCount = 0;
    }

    // Reads the page on show, since the frame just run has already flipped to it. Eight characters
    // take in the padding after a one-digit rate.
    static std::string fpsLine() { return scripted::textAt(scripted::shownPage(), 3, 1, 8); }
};

struct DifficultyCase {
    const char* typed;
    int difficulty;
    int pointUnit;
};

TEST_F(StartUpTest, TheTypedNumberGivesDifficultyAndFeedingRate) {
    // Ten times the number, rounded down from the wide product: 1.2 is stored
    // just below 1.2 and gives 11. The rate is 100 / difficulty, halves to even.
    const DifficultyCase cases[] = {
        {"1", 10, 10},  {"2", 20, 5},  {"1.5", 15, 7},   {"0.8", 8, 12},  {"4", 40, 2},
        {"20", 200, 0}, {"-1", -10, -10}, {"1.2", 11, 9}, {"2.3", 22, 5}, {"1.55", 15, 7},
    };
    for (const DifficultyCase& c : cases) {
        SCOPED_TRACE(c.typed);
        freshMachine();
        startUpAnswering(c.typed);
        EXPECT_EQ(game.difficultyText, c.typed);
        EXPECT_EQ(game.difficulty, c.difficulty);
        // Halves show the rounding: 100 / 8 = 12.5 gives 12 and 100 / 40 = 2.5 gives 2, while 100
        // / 15 = 6.67 gives 7. For 200 the quotient 0.5 becomes a rate of 0, and a negative
        // difficulty keeps its sign.
        EXPECT_EQ(game.pointUnit, c.pointUnit);
        EXPECT_EQ(game.level, 1u);
    }
}

// The reason follows from ten times the number: 0.09 gives 0.9, which rounds down to 0 and counts
// as no difficulty, while 1e9 gives 1e10, beyond a 32-bit integer.
struct RefusedCase {
    const char* typed;
    std::string_view reason;
};

TEST_F(StartUpTest, AnAnswerWithNoDifficultyIsRefusedAndAskedAgain) {
    const RefusedCase cases[] = {
        {"", notANumber},        {"abc", notANumber},     {"0", notANumber},
        {"0.09", notANumber},    {"1e9", tooLarge},       {"-1e9", tooLarge},
        {"&HFFFFFFFF", tooLarge}, {"1e999", tooLarge},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
        // The poll callback takes a nonzero difficulty as the sign that an answer was accepted, so
        // each case has to begin with it at 0.
        freshMachine();
        // The prompt page as it stands once the second answer is taken,
        // before the start screen replaces it.
        std::string rows[3];
        scriptFromWindowOpen(
            [&] {
                typeAnswer(c.typed);
                typeAnswer("1");
                // Stands in for a key press on the start screen, which would otherwise keep
                // startUp() waiting.
                scripted::closeRequested();
            },
            [&] {
                // The empty first row makes this a single capture; later polls would overwrite it
                // with the start screen.
                if (game.difficulty != 0 && rows[0].empty()) {
                    for (int row = 0; row < 3; ++row) rows[row] = scripted::textAt(0, row + 1, 1, 80);
                }
            });
        startUp();
        EXPECT_EQ(trimmed(rows[0]), trimmed(std::string(prompt) + c.typed));
        EXPECT_EQ(rows[1].substr(0, c.reason.size()), c.reason);
        // The second prompt stands on row 3, below the refused answer and its reason, so a refusal
        // leaves the earlier rows in place.
        EXPECT_EQ(rows[2].substr(0, prompt.size() + 1), std::string(prompt) + "1");
        EXPECT_EQ(game.difficulty, 10);
        EXPECT_EQ(game.difficultyText, "1");
    }
}

TEST_F(StartUpTest, TheStartScreenWaitsUntilTheEnterKeyIsReleased) {
    constexpr int enterScanCode = 28;
    long pollsAfterAnswer = 0;
    bool promptStillShownAtRelease = false;
    scriptFromWindowOpen(
        [] {
            scripted::setKey(enterScanCode, true);
            typeAnswer("1");
            scripted::closeRequested();
        },
        [&] {
            // Counting starts once the answer is accepted, and -1 marks the key as released. If
            // start-up went on without waiting for the release, the flag would stay false or the
            // prompt would be gone by poll 1000.
            if (game.difficulty == 0 || pollsAfterAnswer < 0) return;
            if (++pollsAfterAnswer == 1000) {
                promptStillShownAtRelease = scripted::textAt(0, 1, 1, 10) == "Difficulty";
                scripted::setKey(enterScanCode, false);
                pollsAfterAnswer = -1;
            }
        });
    startUp();
    EXPECT_TRUE(promptStillShownAtRelease);
    EXPECT_EQ(game.level, 1u);
}

TEST_F(StartUpTest, PlayBeginsDrawingPageZeroWithTheSystemPointerHidden) {
    scripted::setClock(2000.0);
    startUpAnswering("1");
    EXPECT_TRUE(scripted::windowOpen());
    EXPECT_EQ(scripted::workPage(), 0);
    EXPECT_EQ(scripted::shownPage(), 1);
    EXPECT_TRUE(scripted::pointerHidden());
    EXPECT_EQ(game.fpsClock, 2000.0);
}

TEST_F(StartUpTest, NoWindowEndsTheProgramWithOne) {
    scripted::failWindowWith("no display");
    const EndOfRun end = runUntilEnd([] { startUp(); });
    EXPECT_TRUE(end.ended);
    EXPECT_EQ(end.code, 1);
    // Still 0 because the run ended before any answer was taken.
    EXPECT_EQ(game.difficulty, 0);
}

TEST_F(StartUpTest, FramesAreDrawnIntoOnePageWhileTheOtherIsShown) {
    startEmptyGame();
    runFrame();
    EXPECT_EQ(scripted::shownPage(), 0);
    EXPECT_EQ(scripted::workPage(), 1);
    EXPECT_EQ(scripted::textAt(0, 1, 52, 10), "Peta-blast");
    // Page 1 is blank here because the first frame drew on page 0 alone.
    EXPECT_EQ(scripted::textAt(1, 1, 52, 10), std::string(10, ' '));

    runFrame();
    EXPECT_EQ(scripted::shownPage(), 1);
    EXPECT_EQ(scripted::workPage(), 0);
    EXPECT_EQ(scripted::textAt(1, 1, 52, 10), "Peta-blast");
}

TEST_F(StartUpTest, TheFpsLineCountsTheFramesOfAWindowOfAtLeastOneSecond) {
    scripted::setClock(1000.0);
    startEmptyGame();
    ASSERT_EQ(game.fpsClock, 1000.0);

    scripted::setClock(1000.5);
    runFrame();
    EXPECT_EQ(fpsLine(), "FPS: 0  ");
    scripted::setClock(1000.999);
    runFrame();
    EXPECT_EQ(fpsLine(), "FPS: 0  ");
    EXPECT_EQ(game.frameCount, 2);

    // The third frame ends exactly a second after the window began and closes it.
    scripted::setClock(1001.0);
    runFrame();
    // The line is drawn before the frame is counted, so the new rate of 3 is in the record now but
    // reaches the screen with the next frame.
    EXPECT_EQ(fpsLine(), "FPS: 0  ");
    EXPECT_EQ(game.fps, 3);
    EXPECT_EQ(game.frameCount, 0);
    EXPECT_EQ(game.fpsClock, 1001.0);

    scripted::setClock(1001.25);
    runFrame();
    EXPECT_EQ(fpsLine(), "FPS: 3  ");
}

TEST_F(StartUpTest, EscapeHeldAtTheEndOfAFrameEndsWithZero) {
    startEmptyGame();
    // This frame leaves page 0 shown, so finding page 1 shown later proves that the last frame
    // flipped before ending.
    runFrame();
    scripted::setKey(1, true);
    const EndOfRun end = runUntilEnd([] { runFrame(); });
    EXPECT_TRUE(end.ended);
    EXPECT_EQ(end.code, 0);
    // The frame was finished and shown before the end.
    EXPECT_EQ(scripted::shownPage(), 1);
    EXPECT_EQ(scripted::textAt(1, 3, 1, 5), "FPS: ");
}

TEST_F(StartUpTest, OtherKeysDoNotEndAFrame) {
    startEmptyGame();
    scripted::setKey(57, true);
    // 27 is Escape's character code, but keys are held by scan code, where Escape is 1.
    scripted::setKey(27, true);
    const EndOfRun end = runUntilEnd([] { runFrame(); });
    EXPECT_FALSE(end.ended);
}

}  // namespace
