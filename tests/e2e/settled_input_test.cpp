// The keys a player holds while something else happens to the window: a
// click, the focus going away and coming back, the desktop's Alt+Tab. Each
// press ends at most the one waiting screen it was made for, and a
// modifier that was part of something else never ends one on its release.
// A typed 0.8 finishes level 1 in the first frame of play, so the start
// screen's wait and the level screen's come one after the other; level 2's
// target is 140.
#include <X11/keysym.h>

#include <thread>

#include "game_run.h"
#include "own_screen.h"

namespace {

constexpr const char* levelInOneFrame = "0.8";
const std::string levelOneFinished = "Level 1 Finished!";

bool inLevelTwo(const Picture& s) { return levelBegun(s, 140); }

using SettledInput = GameRun;

struct ModifierCase {
    const char* what;
    unsigned long keysym;
};

// Shift, Ctrl or Alt held through a click is a chord, as with a key: the
// click ends the start screen, play waits for the modifier's release, and
// that release does not end the level screen that follows.
TEST_F(SettledInput, AModifierHeldThroughAClickEndsOnlyThatScreen) {
    const ModifierCase cases[] = {{"Shift", XK_Shift_L}, {"Ctrl", XK_Control_L}, {"Alt", XK_Alt_L}};
    for (const ModifierCase& c : cases) {
        SCOPED_TRACE(c.what);
        if (&c != cases) {
            ASSERT_NO_FATAL_FAILURE(launch());  // each case a game of its own
        }
        answerPrompt(levelInOneFrame);
        ASSERT_FALSE(HasFatalFailure());
        x.pressKey(c.keysym);
        std::this_thread::sleep_for(50ms);
        click();
        std::this_thread::sleep_for(300ms);
        EXPECT_EQ(look().row(1), startScreenText) << "play began with the modifier still held";
        x.releaseKey(c.keysym);
        ASSERT_TRUE(waitForText(1, 1, levelOneFinished));
        std::this_thread::sleep_for(300ms);
        EXPECT_EQ(look().row(1), levelOneFinished) << "the modifier's release ended the level screen";
        tap(XK_space);
        EXPECT_TRUE(waitForScreen(inLevelTwo, "level2"));
    }
}

// A key held while the focus goes away and comes back: the focus lost lets
// it go, so the start screen's wait for its release ends; back in the
// window, the machine reports it down again (at its next repeat), and that
// does not end the level screen.
TEST_F(SettledInput, AKeyHeldAcrossAFocusLossEndsOnlyTheScreenItWasPressedFor) {
    answerPrompt(levelInOneFrame);
    ASSERT_FALSE(HasFatalFailure());
    x.pressKey(XK_a);
    std::this_thread::sleep_for(300ms);
    ASSERT_EQ(look().row(1), startScreenText) << "the screen did not wait for the key's release";
    x.takeFocusAway();
    ASSERT_TRUE(waitForText(1, 1, levelOneFinished));
    x.giveFocus(window);
    Window focus = 0;
    int revert = 0;
    ASSERT_TRUE(waitFor([&] { return XGetInputFocus(x.display(), &focus, &revert), focus == window; }, patience));
    // Past the machine's next repeat of the key (every 40 ms or so, after
    // 660 ms). Were it taken for a press, the level screen's wait would end
    // and the wait for the key's release that follows would keep the picture.
    std::this_thread::sleep_for(500ms);
    x.releaseKey(XK_a);
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(look().row(1), levelOneFinished) << "its release ended the level screen";
    tap(XK_space);
    EXPECT_TRUE(waitForScreen(inLevelTwo, "level2"));
}

// Alt down, the focus taken away, Alt let go elsewhere, the focus back: SDL
// sends a release of its own for the Alt just before it reports the focus
// lost, and the start screen's wait looks at the keys all the while.
TEST_F(SettledInput, AltTakenAwayWithTheFocusNeverStartsPlay) {
    answerPrompt(steadyGame);
    ASSERT_FALSE(HasFatalFailure());
    x.pressKey(XK_Alt_L);
    std::this_thread::sleep_for(50ms);
    x.takeFocusAway();
    std::this_thread::sleep_for(50ms);
    x.releaseKey(XK_Alt_L);
    x.giveFocus(window);
    Window focus = 0;
    int revert = 0;
    ASSERT_TRUE(waitFor([&] { return XGetInputFocus(x.display(), &focus, &revert), focus == window; }, patience));
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(look().row(1), startScreenText) << "the Alt taken away started play";
    tap(XK_space);
    EXPECT_TRUE(waitForText(1, 52, "Peta-blast")) << "play did not begin";
}

// Alt+Tab under a window manager, the game its only window: the manager
// takes the keyboard for the Tab and gives the focus back to the game. The
// Alt of it is the desktop's, and Alt alone is still a key of the game.
TEST_F(OwnScreenRun, AltTabWithTheGameTheOnlyWindowLeavesTheStartScreenWaiting) {
    ASSERT_NO_FATAL_FAILURE(start(1024, 768, true));
    typeAnswer(opened, levelInOneFrame);
    tap(XK_Return);
    ASSERT_TRUE(waitForText(opened, 1, 1, startScreenText));
    x->pressKey(XK_Alt_L);
    std::this_thread::sleep_for(50ms);
    tap(XK_Tab);
    std::this_thread::sleep_for(50ms);
    x->releaseKey(XK_Alt_L);
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(look(opened).row(1), startScreenText) << "the Alt of Alt+Tab started play";
    tap(XK_Alt_L);
    EXPECT_TRUE(waitForText(opened, 1, 1, levelOneFinished)) << "Alt alone did not start play";
}

}  // namespace
