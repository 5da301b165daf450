// Fullscreen on Alt+Enter and F11, under a window manager that follows the
// EWMH (openbox, on an X server of the test's own). On a bare X server a
// desktop fullscreen changes nothing real: the window keeps its size.
//
// On a 3840 x 2160 screen the window opens at 4x with its frame; fullscreen
// shows the picture at 4x too, 2560 x 1920, centred: from (640, 120) of the
// screen.
#include <X11/keysym.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "graphics.h"
#include "own_screen.h"

namespace {

constexpr int screenWide = 3840;
constexpr int screenHigh = 2160;
constexpr Placement fullscreen{4, 640, 120};

// What a window manager's own fullscreen shortcut, a pager or a tiling rule
// does: the window manager is asked to make the window fill the screen, or
// to end that.
void askWindowManagerForFullscreen(X11Session& x, Window window, bool on) {
    constexpr long remove = 0;
    constexpr long add = 1;
    constexpr long byThePlayer = 2;
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = window;
    request.xclient.message_type = XInternAtom(x.display(), "_NET_WM_STATE", False);
    request.xclient.format = 32;
    request.xclient.data.l[0] = on ? add : remove;
    request.xclient.data.l[1] = static_cast<long>(XInternAtom(x.display(), "_NET_WM_STATE_FULLSCREEN", False));
    request.xclient.data.l[3] = byThePlayer;
    XSendEvent(x.display(), DefaultRootWindow(x.display()), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &request);
    XFlush(x.display());
}

class Fullscreen : public OwnScreenRun {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(start(screenWide, screenHigh, true));
        ASSERT_EQ(opened.scale, 4);
        windowLeft = left;
        windowTop = top;
    }

    // The window fills the screen, and the picture shows at 4x with `text` on its first row.
    void expectFullscreenShowing(const std::string& text) {
        EXPECT_TRUE(waitForGeometry(screenWide, screenHigh, 0, 0)) << "the window is " << width << " x " << height
                                                                  << " at (" << left << ", " << top << ")";
        EXPECT_TRUE(waitForText(fullscreen, 1, 1, text));
        // Waited for: under Wine the window can pass through a size of the
        // window manager's on its way to fullscreen, the bars drawn for it.
        EXPECT_TRUE(waitFor([&] { return barsBlack(fullscreen); }, patience)) << "the bars are not black";
    }
    // The window is back at the size and place it opened at, showing `text` from `column` of `row`.
    void expectWindowedShowing(const std::string& text, int row = 1, int column = 1) {
        EXPECT_TRUE(waitForGeometry(screenWidth * opened.scale, screenHeight * opened.scale, windowLeft, windowTop))
            << "the window is " << width << " x " << height << " at (" << left << ", " << top << ")";
        EXPECT_TRUE(waitForText(opened, row, column, text));
    }

    // Alt+Enter to fullscreen and back on a waiting screen showing `text`:
    // the screen goes on waiting, and the game goes on.
    void altEnterKeepsWaiting(const std::string& text) {
        tapWith(XK_Alt_L, XK_Return);
        expectFullscreenShowing(text);
        tapWith(XK_Alt_L, XK_Return);
        expectWindowedShowing(text);
        std::this_thread::sleep_for(300ms);
        EXPECT_EQ(look(opened).row(1), text) << "Alt+Enter ended the wait";
        EXPECT_TRUE(game.running());
    }

    int windowLeft = 0;
    int windowTop = 0;
};

// Alt+Enter is the window's own: the typed line goes on through fullscreen
// and back, and the answer then ends with the digit typed after it. The
// steady game's answer 20 starts play with 2 MegaChow out of 1500, which stay;
// an answer 2, ended by the first Alt+Enter, would start it with 25 out of 150.
TEST_F(Fullscreen, AltEnterSwitchesBothWaysAndLeavesTheTypedLineAlone) {
    const std::string answer = steadyGame;
    const std::string before = answer.substr(0, 1);
    typeAnswer(opened, before);

    tapWith(XK_Alt_L, XK_Return);
    expectFullscreenShowing(promptText + before);
    tapWith(XK_Alt_L, XK_Return);
    expectWindowedShowing(promptText + before);

    typeAnswer(opened, answer.substr(1), before);
    tap(XK_Return);
    ASSERT_TRUE(waitForText(opened, 1, 1, startScreenText));
    tap(XK_space);
    // Low against its target, the MegaChow line blinks.
    EXPECT_TRUE(waitForText(opened, 1, 1, "MegaChow: 2 out of: 1500"));
}

// Alt+Enter on the start screen and a level-finished screen only switches
// the window; Alt pressed and released alone ends the wait as any key does,
// and so does a click with no hold, as a touchpad's tap sends it. A typed 0.8
// finishes level 1 in the first frame of play; level 2's target is 140.
TEST_F(Fullscreen, AltEnterLeavesTheLevelScreensWaitingAndAltAloneEndsThem) {
    typeAnswer(opened, "0.8");
    tap(XK_Return);
    ASSERT_TRUE(waitForText(opened, 1, 1, startScreenText));
    altEnterKeepsWaiting(startScreenText);

    tap(XK_Alt_L);
    ASSERT_TRUE(waitForText(opened, 1, 1, "Level 1 Finished!")) << "Alt alone did not start play";
    altEnterKeepsWaiting("Level 1 Finished!");

    x->pressButton(1);
    x->releaseButton(1);
    EXPECT_TRUE(waitForPicture(opened, [](const Picture& p) { return levelBegun(p, 140); }, "level2"))
        << "a click of no length did not end the level screen";
}

// The same on the game-over screen, where only a key counts: a typed 60
// loses in the first frame of play, which a click of no length starts; a key
// of no length ends the game, with code 0.
TEST_F(Fullscreen, AltEnterLeavesTheGameOverScreenWaitingAndAKeyOfNoLengthEndsIt) {
    typeAnswer(opened, "60");
    tap(XK_Return);
    ASSERT_TRUE(waitForText(opened, 1, 1, startScreenText));
    x->pressButton(1);
    x->releaseButton(1);
    ASSERT_TRUE(waitForText(opened, 1, 1, gameOverText)) << "a click of no length did not start play";
    altEnterKeepsWaiting(gameOverText);

    x->pressKey(XK_space);
    x->releaseKey(XK_space);
    const std::optional<int> code = game.waitForExit(patience);
    ASSERT_TRUE(code.has_value()) << "a key of no length did not end the game-over screen";
    EXPECT_EQ(*code, 0);
}

// F11 on the start screen goes fullscreen without ending the screen's wait;
// in fullscreen the pointer at screen pixel (640 + 4x, 120 + 4y) is over
// picture pixel (x, y), and over the bars it is off the picture. F11 again
// brings the window back, in play.
TEST_F(Fullscreen, F11KeepsTheStartScreenWaitingAndThePointerMapsAt4x) {
    typeAnswer(opened, steadyGame);
    tap(XK_Return);
    ASSERT_TRUE(waitForText(opened, 1, 1, startScreenText));

    tap(XK_F11);
    expectFullscreenShowing(startScreenText);
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(look(fullscreen).row(1), startScreenText) << "F11 ended the start screen's wait";

    tap(XK_space);
    ASSERT_TRUE(waitForText(fullscreen, 1, 52, "Peta-blast")) << "play did not begin";
    const Point off{-1, -1};
    checkRingFollowsThePointer(fullscreen, {
        {{640 + 4 * 321 + 3, 120 + 4 * 240}, {321, 240}},
        {{640, 120}, {0, 0}},
        {{640 + 4 * 639 + 3, 120 + 4 * 479 + 3}, {639, 479}},
        {{640 + 4 * 100 + 1, 120 + 4 * 400 + 2}, {100, 400}},
        {{639, 120}, off},
        {{640, 119}, off},
        {{640 + 4 * 640, 120 + 4 * 479}, off},
        {{640 + 4 * 639, 120 + 4 * 480}, off},
    });

    tap(XK_F11);
    expectWindowedShowing("Peta-blast", 1, 52);
}

// A fullscreen the window manager made, not the game, shows the picture by
// the same rule, and Alt+Enter leaves it at once, back to the window as it
// was; and when the window manager ends the game's fullscreen, Alt+Enter
// then goes fullscreen again at once.
TEST_F(Fullscreen, AltEnterFollowsTheSwitchesTheWindowManagerMade) {
    askWindowManagerForFullscreen(*x, window, true);
    expectFullscreenShowing(promptText);
    tapWith(XK_Alt_L, XK_Return);
    expectWindowedShowing(promptText);

    tapWith(XK_Alt_L, XK_Return);
    expectFullscreenShowing(promptText);
    askWindowManagerForFullscreen(*x, window, false);
    expectWindowedShowing(promptText);
    tapWith(XK_Alt_L, XK_Return);
    expectFullscreenShowing(promptText);
}

struct FloodCase {
    const char* what;
    int presses;
    bool fullscreen;  // where an odd count leaves the window
};

// Alt+Enter pressed a thousand times 2 ms apart (a key stuck, a macro) ends
// in the state the count of presses gives, and stays in it once the game has
// taken every key in: the digit typed after them echoed.
TEST_F(Fullscreen, AFloodOfAltEnterEndsInTheStateItsCountGives) {
    const FloodCase cases[] = {
        {"1000 presses", 1000, false},
        {"1001 presses", 1001, true},
    };
    for (const FloodCase& c : cases) {
        SCOPED_TRACE(c.what);
        if (&c != cases) {  // a server, a window manager and a game afresh
            TearDown();
            ASSERT_NO_FATAL_FAILURE(SetUp());
        }
        x->pressKey(XK_Alt_L);
        XSync(x->display(), False);
        for (int i = 0; i < c.presses; ++i) {
            x->pressKey(XK_Return);
            x->releaseKey(XK_Return);
            // The release in the server's hands before the 2 ms begin: a press
            // stamped within 2 ms of the last release is one of X's repeats to SDL.
            XSync(x->display(), False);
            std::this_thread::sleep_for(2ms);
        }
        x->releaseKey(XK_Alt_L);
        XSync(x->display(), False);
        const auto lastKey = std::chrono::steady_clock::now();
        const Placement at = c.fullscreen ? fullscreen : opened;
        ASSERT_NO_FATAL_FAILURE(typeAnswer(at, "2"));
        if (c.fullscreen) {
            expectFullscreenShowing(promptText + "2");
        } else {
            expectWindowedShowing(promptText + "2");
        }
        const auto settled = std::chrono::steady_clock::now();
        std::printf("%s: settled %.2f s after the last key\n", c.what,
                    std::chrono::duration<double>(settled - lastKey).count());
        // Looked at for a second more: no switch left to come.
        const int settledWidth = width, settledHeight = height, settledLeft = left, settledTop = top;
        while (std::chrono::steady_clock::now() - settled < 1s) {
            measure();
            ASSERT_TRUE(width == settledWidth && height == settledHeight && left == settledLeft && top == settledTop)
                << "the window went on switching: " << width << " x " << height << " at (" << left << ", " << top
                << ")";
            std::this_thread::sleep_for(10ms);
        }
    }
}

// How a fullscreen comes that the window manager then does not live to end.
struct ManagerDiesCase {
    const char* what;
    bool byTheWindowManager;  // its own shortcut's fullscreen; else the game's F11
};

// Openbox killed while the window is fullscreen leaves it covering the
// screen, and the window manager's word on it stale: F11 and Alt+Enter, in
// either order, still bring the window back to the size and place it had,
// and go fullscreen again, the window covering the screen itself.
TEST_F(Fullscreen, TheShortcutsLeaveFullscreenAfterTheWindowManagerHasDied) {
    const ManagerDiesCase cases[] = {
        {"the game's fullscreen", false},
        {"the window manager's fullscreen", true},
    };
    for (const ManagerDiesCase& c : cases) {
        SCOPED_TRACE(c.what);
        if (&c != cases) {  // a server, a window manager and a game afresh
            TearDown();
            ASSERT_NO_FATAL_FAILURE(SetUp());
        }
        if (c.byTheWindowManager) {
            askWindowManagerForFullscreen(*x, window, true);
        } else {
            tap(XK_F11);
        }
        expectFullscreenShowing(promptText);
        windowManager.end();
        tap(XK_F11);
        expectWindowedShowing(promptText);
        tapWith(XK_Alt_L, XK_Return);
        expectFullscreenShowing(promptText);
        tapWith(XK_Alt_L, XK_Return);
        expectWindowedShowing(promptText);
        tap(XK_F11);
        expectFullscreenShowing(promptText);
        tapWith(XK_Alt_L, XK_Return);
        expectWindowedShowing(promptText);
        EXPECT_TRUE(game.running());
    }
}

}  // namespace
