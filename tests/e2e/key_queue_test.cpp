// The window's close button and the queue of typed key codes, seen through
// the level screens: the only place in play where the game reads that queue,
// and there it looks only for the close request, which ends the screen's wait.
#include <X11/keysym.h>

#include <thread>

#include "game_run.h"

namespace {

using CloseButton = GameRun;

// A typed 0.8 is difficulty 8: 500 / 8 gives 62 MegaChow, more than level 1's
// target of 5 x 8 + 2.5 x 8 = 60, so the first frame finishes level 1. The
// between-levels screen keeps the window's first text colour, since no frame
// was drawn before it. Level 2's target is 60 + 40 + 40 = 140.
TEST_F(CloseButton, EndsTheBetweenLevelsScreenAndKeepsTheWindow) {
    answerPrompt("0.8");
    ASSERT_FALSE(HasFatalFailure());
    tap(XK_space);
    ASSERT_TRUE(waitForText(1, 1, "Level 1 Finished!"));
    const std::string next = "Press Any Key To Continue to Level (or any mouse button ;) ) 2";
    EXPECT_EQ(lastSeen.row(2), next);
    EXPECT_EQ(lastSeen.textColour(1, 1, 17), paletteRgb(15));
    EXPECT_EQ(lastSeen.textColour(2, 1, static_cast<int>(next.size())), paletteRgb(15));
    // It waits for the player.
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(look().row(1), "Level 1 Finished!");

    x.sendCloseRequest(window);
    EXPECT_TRUE(waitForScreen([](const Picture& s) { return levelBegun(s, 140); }, "level2"));
    EXPECT_TRUE(game.running());
    EXPECT_EQ(x.findWindowOf(game.id(), "megachow", 100ms), window);
}

// A typed 0.9 is difficulty 9: 55 MegaChow of a target of 68 (67.5, rounded
// to even); resting on a pellet feeds 11 at once and then 1 at a time, so the
// level is soon finished. Level 2's target is 68 + 45 + 45 = 158.
constexpr const char* quickLevel = "0.9";

bool inLevelTwo(const Picture& s) { return levelBegun(s, 158); }

class KeyQueue : public GameRun {
protected:
    // Starts play with the ring clear of chow, as far from the kilotwerps as
    // the layouts allow, and picks the pellet that finishes the level: the
    // one farthest from them. A first feeding there gives 11 and then 1 at a
    // time, before a kilotwerp can have come, so the level ends within a
    // fraction of a second, and nothing ends play before that.
    void startQuietly() {
        const Picture first = startQuietPlay(quickLevel, 9);
        ASSERT_FALSE(HasFailure());
        ASSERT_EQ(first.row(1).substr(0, 23), "MegaChow: 55 out of: 68");
        const std::optional<Point> quietest = quietestPellet(first);
        ASSERT_TRUE(quietest.has_value()) << "no whole pellet in sight";
        pellet = *quietest;
    }

    // Feeds on the pellet until the level is finished: "Level 1 Finished!"
    // waiting, or at once level 2 if its wait was ended.
    void finishLevelOne() { movePointerTo(pellet); }

    // Why the level may not have been finished in time.
    std::string biteNote() {
        return " (" + std::to_string(playSeconds()) + " s into play; a kilotwerp may reach the pellet after " +
               std::to_string(biteFreeSeconds(pellet)) + " s)";
    }

    // Letters typed back to back, faster than any refresh of the window.
    void flood(int count) {
        for (int i = 0; i < count; ++i) {
            const unsigned long letter = XK_a + static_cast<unsigned long>(i % 26);
            x.pressKey(letter);
            x.releaseKey(letter);
        }
        XSync(x.display(), False);
    }

    Point pellet{};
};

// Play never reads the queue: the close request waits there, and the game goes
// on as if nothing happened, until the level screen takes it and ends.
TEST_F(KeyQueue, CloseRequestInPlayWaitsForTheNextLevelScreenAndEndsIt) {
    startQuietly();
    ASSERT_FALSE(HasFatalFailure());
    x.sendCloseRequest(window);
    XSync(x.display(), False);
    // Frames after the game has had the request.
    ASSERT_TRUE(inputTakenIn("after-close")) << "play did not go on";
    const Picture s = lastSeen;
    EXPECT_EQ(s.text(1, 52, 10), "Peta-blast");
    EXPECT_NE(s.row(1).find(" out of: 68"), std::string::npos);
    EXPECT_TRUE(game.running());
    EXPECT_EQ(x.findWindowOf(game.id(), "megachow", 100ms), window);

    finishLevelOne();
    EXPECT_TRUE(waitForScreen(inLevelTwo, "level2")) << "the close request did not end the level screen" << biteNote();
}

// The queue keeps the newest 15 codes: the close request followed by 14
// letters is still in it; followed by 15 or more it is the oldest code, lost,
// and the level screen waits for the player as if there had been none. (The
// Space that started play may still be queued too: older, it goes first.)
struct FloodCase {
    int letters;
    bool closeRequestKept;
};

void PrintTo(const FloodCase& c, std::ostream* out) {
    *out << c.letters << " letters, the close request " << (c.closeRequestKept ? "kept" : "lost");
}

class KeyFlood : public KeyQueue {};

TEST_F(KeyFlood, KeepsOnlyTheNewestFifteenCodes) {
    const FloodCase cases[] = {FloodCase{14, true}, FloodCase{15, false}, FloodCase{40, false}};
    for (const FloodCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c));
        if (&c != cases) {
            ASSERT_NO_FATAL_FAILURE(launch());  // each case a game of its own
        }
        startQuietly();
        ASSERT_FALSE(HasFatalFailure());
        x.sendCloseRequest(window);
        // The request is with the game before the letters are made.
        XSync(x.display(), False);
        flood(c.letters);
        // The letters come before the pointer's move onto the pellet, so they are
        // in the queue before the level can be finished.
        finishLevelOne();
        if (c.closeRequestKept) {
            EXPECT_TRUE(waitForScreen(inLevelTwo, "level2")) << "the close request was lost" << biteNote();
            continue;
        }
        ASSERT_TRUE(waitForText(1, 1, "Level 1 Finished!")) << biteNote();
        // In the grey that the MegaChow line of the last frame left.
        EXPECT_EQ(lastSeen.textColour(1, 1, 17), paletteRgb(7));
        std::this_thread::sleep_for(300ms);
        EXPECT_EQ(look().row(1), "Level 1 Finished!") << "the screen did not wait";
        tap(XK_space);
        EXPECT_TRUE(waitForScreen(inLevelTwo, "level2"));
    }
}

}  // namespace
