// How the game ends: Escape held in play, and the game-over screen. An
// ordinary ending says nothing on standard error: an X error or a
// sanitizer's report would show there.
#include <X11/keysym.h>

#include <thread>

#include "game_run.h"

namespace {

class ProgramEnd : public GameRun {
protected:
    // Escape held in play: the game ends with code 0 and says nothing.
    void escapeEndsQuietly() {
        x.pressKey(XK_Escape);
        const std::optional<int> code = game.waitForExit(patience);
        x.releaseKey(XK_Escape);
        ASSERT_TRUE(code.has_value()) << "the game still runs";
        EXPECT_EQ(*code, 0);
        EXPECT_EQ(game.errors(), "");
    }
};

// In the steady game nothing but Escape can end play.
TEST_F(ProgramEnd, EscapeHeldInPlayEndsWithCodeZero) {
    startPlay(steadyGame);
    ASSERT_FALSE(HasFatalFailure());
    escapeEndsQuietly();
}

// A typed 60 is difficulty 600: 500 / 600 rounds down to 0 MegaChow, so the
// first frame of play ends the game, before any frame is drawn: the message
// keeps the window's first text colour, white.
TEST_F(ProgramEnd, GameOverScreenIgnoresTheMouseAndEndsWithAKey) {
    const std::string& message = gameOverText;
    answerPrompt("60");
    ASSERT_FALSE(HasFatalFailure());
    tap(XK_space);
    ASSERT_TRUE(waitForText(1, 1, message));
    EXPECT_EQ(lastSeen.textColour(1, 1, static_cast<int>(message.size())), paletteRgb(15));
    EXPECT_EQ(lastSeen.row(2), "");

    for (unsigned int button : {1u, 3u}) click(button);
    // Given the time to take in the clicks, the game is still on that screen.
    EXPECT_FALSE(game.waitForExit(500ms).has_value()) << "a mouse button ended the game-over screen";
    EXPECT_EQ(look().row(1), message);

    tap(XK_space);
    const std::optional<int> code = game.waitForExit(patience);
    ASSERT_TRUE(code.has_value()) << "a key did not end the game-over screen";
    EXPECT_EQ(*code, 0);
    EXPECT_EQ(game.errors(), "");
}

// A whole short game: a typed 0.8 (difficulty 8) finishes level 1 in the
// first frame of play, a key ends the level screen, level 2 (target 140) is
// played for more than a second, until Escape ends it. The sanitizer builds
// of the test command play this one. Its 16 kilotwerps may end the game
// first wherever its pellets and kilotwerps fall and however slow the build
// is: Escape then ends the game-over screen, as any key does, with the same
// code 0 and nothing said.
TEST_F(ProgramEnd, ShortWholeGameThroughALevelScreenEndsQuietlyWithCodeZero) {
    answerPrompt("0.8");
    ASSERT_FALSE(HasFatalFailure());
    tap(XK_space);
    ASSERT_TRUE(waitForText(1, 1, "Level 1 Finished!"));
    tap(XK_space);
    ASSERT_TRUE(waitForScreen([](const Picture& s) { return levelBegun(s, 140); }, "level2"));
    EXPECT_TRUE(waitForScreen([](const Picture& s) {
        return fpsOf(s).value_or(0) > 0 || s.row(1) == gameOverText;
    }, "frames")) << "neither a second of level 2 nor the game-over screen";
    escapeEndsQuietly();
}

}  // namespace
