// The waiting screens as a player's hands reach them: the window's own
// shortcut never ends a wait, a modifier alone does, and a press of no length
// (a touchpad's tap) is never lost.
#include <functional>

#include "frame_rules.h"
#include "game_fixture.h"
#include "level_flow.h"

namespace {

constexpr int altCode = 0x38;
constexpr int letterCode = 0x1E;  // A
constexpr int enterUsage = 0x28;
// When the test's own Alt tap comes, if the wait is still going on: some
// hundred passes over every key.
constexpr long lateTapPoll = 20000;

enum class Screen { start, levelFinished, gameOver };

struct WaitCase {
    const char* what;
    Screen screen;
    std::function<void()> input;  // played at the first poll
    bool ends;                    // the input itself ends the wait
};

void altEnter() {
    scripted::setKey(altCode, true);
    scripted::fullscreenShortcutTaken(enterUsage, {false, true, false});  // Enter goes to the window
    scripted::setKey(altCode, false);
}
void altTap() {
    scripted::setKey(altCode, true);
    scripted::setKey(altCode, false);
}
void altThroughAFocusLoss() {
    scripted::setKey(altCode, true);
    scripted::focusLost();  // the window manager took the focus, as Alt+Tab does
    scripted::setKey(altCode, false);
}
void keyOfNoLength() {
    scripted::setKey(letterCode, true);
    scripted::setKey(letterCode, false);
}
void clickOfNoLength() {
    scripted::setPointer(320, 240, 1);
    scripted::setPointer(320, 240, 0);
}

class PlayerInputTest : public LevelInPlayTest {};

TEST_F(PlayerInputTest, OnlyThePlayersOwnInputEndsAWait) {
    const WaitCase cases[] = {
        {"Alt+Enter on the start screen", Screen::start, altEnter, false},
        {"Alt+Enter on a level-finished screen", Screen::levelFinished, altEnter, false},
        {"Alt+Enter on the game-over screen", Screen::gameOver, altEnter, false},
        {"Alt, the focus lost, then Alt up", Screen::start, altThroughAFocusLoss, false},
        {"Alt tapped alone on the start screen", Screen::start, altTap, true},
        {"Alt tapped alone on the game-over screen", Screen::gameOver, altTap, true},
        {"a key of 0 ms on the start screen", Screen::start, keyOfNoLength, true},
        {"a key of 0 ms on the game-over screen", Screen::gameOver, keyOfNoLength, true},
        {"a click of 0 ms on the start screen", Screen::start, clickOfNoLength, true},
        {"a click of 0 ms on a level-finished screen", Screen::levelFinished, clickOfNoLength, true},
        {"a click on the game-over screen, which reads no button", Screen::gameOver, clickOfNoLength, false},
    };
    for (const WaitCase& c : cases) {
        SCOPED_TRACE(c.what);
        freshMachine();
        game.difficulty = 10;
        game.level = c.screen == Screen::levelFinished ? 1 : 0;
        scripted::setPointer(320, 240, 0);
        long endedBy = 0;
        scripted::onPoll([&] {
            const long poll = scripted::pollCount();
            if (poll == 1) c.input();
            if (poll == lateTapPoll) altTap();
            endedBy = poll;
        });
        const EndOfRun end = runUntilEnd([&] {
            if (c.screen == Screen::gameOver) {
                showGameOver();
            } else {
                startLevel(c.screen == Screen::start ? 1 : 2);
            }
        });
        EXPECT_EQ(endedBy < lateTapPoll, c.ends) << "the wait ended at poll " << endedBy;
        if (c.screen == Screen::gameOver) {
            EXPECT_TRUE(end.ended);
            EXPECT_EQ(end.code, 0);
        } else {
            EXPECT_FALSE(end.ended);
            EXPECT_EQ(game.level, c.screen == Screen::start ? 1u : 2u);
        }
    }
}

}  // namespace
