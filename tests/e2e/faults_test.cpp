// The real window under the faults of a desktop: the focus taken away while
// a key is held, and the pointer leaving the window.
#include <X11/keysym.h>

#include <thread>

#include "game_run.h"

namespace {

using WindowFaults = GameRun;

// Escape is a key whose being held shows: held at the end of a frame of play
// it ends the game. Held on the start screen it only ends that screen's wait,
// and the game then waits for it to be released before play begins. Taking
// the focus away with Escape still held down must release it for the game:
// play begins, and frame after frame the game does not see Escape held, so it
// keeps running. A key left stuck would keep the start screen up for good.
TEST_F(WindowFaults, LosingTheFocusReleasesAHeldKey) {
    answerPrompt(steadyGame);
    ASSERT_FALSE(HasFatalFailure());
    x.pressKey(XK_Escape);
    // Held, it keeps the game waiting on the start screen.
    std::this_thread::sleep_for(300ms);
    ASSERT_EQ(look().row(1), startScreenText);
    ASSERT_TRUE(game.running());

    x.takeFocusAway();
    EXPECT_TRUE(waitForText(1, 52, "Peta-blast")) << "play did not begin";
    // More than a second of frames with Escape still down.
    EXPECT_TRUE(waitForScreen([](const Picture& s) { return fpsOf(s).value_or(0) > 0; }, "frames"));
    EXPECT_TRUE(game.running()) << "the game saw Escape held";

    x.releaseKey(XK_Escape);
    x.giveFocus(window);
    // The pointer reads again only in the active window: the ring back at the
    // pointer shows that the game has the focus again.
    EXPECT_TRUE(waitForScreen([&](const Picture& s) { return outlineAround(s, pointerAt, ringRadius, ringColour); },
                              "focus-back"));
    EXPECT_TRUE(game.running());
    // And the keys work as before: Escape ends the game.
    tap(XK_Escape);
    EXPECT_EQ(game.waitForExit(patience), std::optional<int>(0));
}

// Off the window the pointer reads (-1, -1): the ring is drawn centred there,
// and of it only the corner's quarter can show. The MegaChow line's cells hide
// pixel rows 0 to 7; the ring's pixels on rows 8 and 9 lie below them.
TEST_F(WindowFaults, PointerLeavingTheWindowPutsTheRingInTheTopLeftCorner) {
    startPlay(steadyGame);
    ASSERT_FALSE(HasFatalFailure());
    const Point inside{320, 240};
    movePointerTo(inside);
    ASSERT_TRUE(waitForScreen([&](const Picture& s) { return outlineAround(s, inside, ringRadius, ringColour); },
                              "inside"));

    movePointerOffTheWindow();
    const auto onlyInTheCorner = [](const Picture& s) {
        const std::vector<Point> green = pixelsOf(s, ringColour, 0);
        bool belowTheText = false;
        for (const Point& p : green) {
            if (p.x > ringRadius || p.y > ringRadius) return false;
            belowTheText = belowTheText || p.y >= 8;
        }
        return belowTheText;
    };
    EXPECT_TRUE(waitForScreen(onlyInTheCorner, "corner"));
    EXPECT_TRUE(lastSeen.hasColour(0, 9, ringColour));
    EXPECT_TRUE(lastSeen.hasColour(4, 8, ringColour));

    // Back on the window the ring follows the pointer again.
    movePointerTo(inside);
    EXPECT_TRUE(waitForScreen([&](const Picture& s) { return outlineAround(s, inside, ringRadius, ringColour); },
                              "back"));
}

}  // namespace
