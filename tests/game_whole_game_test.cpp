// A whole game played from a script: the typed difficulty, the start screen,
// two finished levels and a blast, then the bites that end it on the
// game-over screen.
#include <string>
#include <vector>

#include "game_fixture.h"

namespace {

constexpr int enterScanCode = 28;
constexpr int spaceScanCode = 57;

// What the script saw on the screens while they waited for the player.
struct Seen {
    std::string promptRow;
    std::string startRow;
    std::string finishedRows[2][2];
    int finishedColour = -1;
    std::string gameOverRow;
    int gameOverColour = -1;
    long gameOverPolls = 0;
};

class WholeGameTest : public GameTest {
protected:
    // A level's layout: every kilotwerp at one spot, every pellet at another.
    static std::vector<int> layout(int twerps, int twerpX, int twerpY, int chowX, int chowY) {
        std::vector<int> values;
        for (int i = 0; i < twerps; ++i) {
            values.push_back(randomFor(twerpX, 640));
            values.push_back(randomFor(twerpY, 480));
        }
        for (int i = 0; i < 10; ++i) {
            values.push_back(randomFor(chowX, 640));
            values.push_back(randomFor(chowY, 480));
        }
        return values;
    }

    static void scriptLayout(const std::vector<int>& values) {
        scripted::scriptRandom(values.data(), static_cast<int>(values.size()));
    }

    static bool rowStartsWith(int row, std::string_view text) {
        return scripted::textAt(0, row, 1, static_cast<int>(text.size())) == text;
    }

    // Runs frames, each `step` seconds after the last, until `done` or `limit` frames.
    template <typename Done>
    static int playUntil(Done done, double step, int limit) {
        int frames = 0;
        while (!done() && frames < limit) {
            scripted::advanceClock(step);
            runFrame();
            ++frames;
        }
        return frames;
    }
};

TEST_F(WholeGameTest, FromThePromptThroughTwoLevelsAndABlastToTheGameOverScreen) {
    Seen seen;
    long pressedAt = -1;  // the poll at which the script pressed a key, or -1
    long gameOverStart = -1;
    bool enterReleased = false;

    // Level 1: the kilotwerps far off in the bottom-right, the pellets at (100, 100).
    scriptLayout(layout(10, 600, 440, 100, 100));

    scriptFromWindowOpen(
        [] {
            scripted::setPointer(100, 100, 0);
            scripted::setKey(enterScanCode, true);
            scripted::typeText("1");
            scripted::typeCode(13);
        },
        [&] {
            const long poll = scripted::pollCount();
            // A key or button pressed by the script is let go a while later.
            if (pressedAt >= 0 && poll - pressedAt == 400) {
                scripted::focusLost();
                scripted::setPointer(100, 100, 0);
                pressedAt = -1;
            }
            if (game.difficulty == 0 || !levelScreenPages()) return;
            if (!enterReleased) {
                seen.promptRow = trimmed(scripted::textAt(0, 1, 1, 80));
                scripted::setKey(enterScanCode, false);
                enterReleased = true;
            } else if (game.level == 0 && seen.startRow.empty() && rowStartsWith(1, "Press")) {
                seen.startRow = trimmed(scripted::textAt(0, 1, 1, 80));
                scripted::setKey(spaceScanCode, true);
                pressedAt = poll;
            } else if (game.level >= 1 && game.level <= 2 && seen.finishedRows[game.level - 1][0].empty() &&
                       rowStartsWith(1, "Level " + std::to_string(game.level) + " ")) {
                std::string* rows = seen.finishedRows[game.level - 1];
                rows[0] = trimmed(scripted::textAt(0, 1, 1, 80));
                rows[1] = trimmed(scripted::textAt(0, 2, 1, 80));
                seen.finishedColour = scripted::cellColour(0, 1, 1);
                if (game.level == 1) {
                    // Level 2 laid out like level 1; ended with the right button.
                    scriptLayout(layout(20, 600, 440, 100, 100));
                    scripted::setPointer(100, 100, 2);
                    pressedAt = poll;
                } else {
                    // Level 3: all thirty kilotwerps 100 pixels right of the
                    // player; ended with a close request.
                    scriptLayout(layout(30, 200, 100, 100, 100));
                    scripted::closeRequested();
                }
            } else if (rowStartsWith(1, "YOU ")) {
                // Mouse buttons first, which do not end it; then a key.
                if (gameOverStart < 0) {
                    gameOverStart = poll;
                    seen.gameOverRow = trimmed(scripted::textAt(0, 1, 1, 80));
                    seen.gameOverColour = scripted::cellColour(0, 1, 1);
                    scripted::setPointer(100, 100, 7);
                } else if (poll - gameOverStart == 3000) {
                    seen.gameOverPolls = poll - gameOverStart;
                    scripted::setKey(spaceScanCode, true);
                }
            }
        });

    startUp();
    EXPECT_EQ(seen.promptRow, "Difficulty? (1=easy, higher = harder)? 1");
    EXPECT_EQ(seen.startRow, "Press Any Key To Start Game! (or any mouse button ;) )");
    ASSERT_EQ(game.level, 1u);
    ASSERT_EQ(game.megaChow, 50);
    ASSERT_EQ(game.chow[0].x, 100);

    // Level 1: the ring on the pellets until MegaChow reaches 75.
    const int level1Frames = playUntil([] { return game.level == 2; }, 0.5, 20);
    EXPECT_EQ(level1Frames, 4);  // 10 at once, then 5 a frame
    EXPECT_EQ(seen.finishedRows[0][0], "Level 1 Finished!");
    EXPECT_EQ(seen.finishedRows[0][1], "Press Any Key To Continue to Level (or any mouse button ;) ) 2");
    EXPECT_EQ(seen.finishedColour, 7);
    EXPECT_EQ(game.megaChow, 75);
    EXPECT_EQ(game.levelTarget, 175);

    // The blast at the pellets: it costs 50 and its rings are drawn at once.
    scripted::setPointer(100, 100, 1);
    scripted::advanceClock(0.5);
    runFrame();
    scripted::setPointer(100, 100, 0);
    const int shown = scripted::shownPage();
    EXPECT_EQ(game.megaChow, 80 - 50);
    EXPECT_EQ(game.blastX, 100);
    EXPECT_EQ(game.blastY, 100);
    for (int r = 20; r <= 120; r += 10) EXPECT_EQ(scripted::pixel(shown, 100 + r, 100), 40) << "ring " << r;
    EXPECT_EQ(scripted::pixel(shown, 110, 100), 48);  // the player's ring over the ring of radius 10
    EXPECT_EQ(scripted::textAt(shown, 2, 52, 8), "CHARGING");
    EXPECT_EQ(scripted::pixel(shown, 500, 0), 16);  // the gauge empty again
    EXPECT_EQ(trimmed(scripted::textAt(shown, 1, 1, 40)), "MegaChow: 30 out of: 175");

    // Level 2: fed a little at a time, with the kilotwerps still far off.
    playUntil([] { return game.level == 3; }, 0.06, 400);
    ASSERT_EQ(game.level, 3u);
    EXPECT_EQ(seen.finishedRows[1][0], "Level 2 Finished!");
    EXPECT_EQ(seen.finishedRows[1][1], "Press Any Key To Continue to Level (or any mouse button ;) ) 3");
    EXPECT_EQ(game.levelTarget, 300);

    // Level 3: the ring onto the pack of kilotwerps; their bites end the game.
    EndOfRun end{false, 0};
    for (int frame = 0; frame < 20 && !end.ended; ++frame) {
        scripted::setPointer(game.twerps[0].x, game.twerps[0].y, 0);
        scripted::advanceClock(0.06);
        end = runUntilEnd([] { runFrame(); });
    }
    ASSERT_TRUE(end.ended);
    EXPECT_EQ(end.code, 0);
    EXPECT_EQ(seen.gameOverRow, "YOU HAVE FAILED TO SURVIVE. YOUR CARCASS IS NOW DINNER FOR THE KILOTWERPS.");
    EXPECT_EQ(seen.gameOverColour, 7);
    EXPECT_EQ(seen.gameOverPolls, 3000);
    EXPECT_LE(game.megaChow, 0);
    EXPECT_EQ(scripted::shownPage(), 0);
    EXPECT_FALSE(scripted::windowOpen());
}

}  // namespace
