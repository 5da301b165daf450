// The Windows edition's window that cannot open, under Wine: the player sees
// the failure line in a message box, and once it is dismissed the same line
// goes to standard error and the program ends with status 1. A video driver
// that does not exist (SDL_VIDEODRIVER) is a window that cannot open.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

#include "game_process.h"
#include "x11_session.h"

using namespace std::chrono_literals;

namespace {

// Wine's windows come and go while the tests look through the tree: a window
// gone between two requests is no failure of the test.
int ignoreXError(Display*, XErrorEvent*) { return 0; }

}  // namespace

TEST(WindowsMessageBox, SaysWhyTheWindowCannotOpenThenEndsWithStatusOne) {
    XSetErrorHandler(ignoreXError);
    X11Session x;
    ASSERT_TRUE(x.connected());
    setenv("SDL_VIDEODRIVER", "none-such", 1);
    GameProcess game;
    ASSERT_TRUE(game.start(MEGACHOW_PROGRAM)) << MEGACHOW_PROGRAM;
    unsetenv("SDL_VIDEODRIVER");
    const Window box = x.findWindowOf(game.id(), "megachow", 30s);
    ASSERT_NE(box, 0u) << "no message box titled megachow";
    EXPECT_TRUE(game.running()) << "the program ended before the box was dismissed";
    EXPECT_EQ(game.errors(), "") << "the line went out before the box was dismissed";
    x.giveFocus(box);
    x.pressKey(XK_Return);
    x.releaseKey(XK_Return);
    const std::optional<int> status = game.waitForExit(30s);
    ASSERT_TRUE(status.has_value()) << "the program did not end once the box was dismissed";
    EXPECT_EQ(*status, 1);
    const std::string line = "cannot open the game window: none-such not available (video driver none-such)";
    EXPECT_NE(game.errors().find(line), std::string::npos) << game.errors();
}
