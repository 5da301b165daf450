// The fixture of the tests of the window's size and of fullscreen: the game
// on an X server of the test's own, with a screen of the size the test picks
// and, when it asks, a window manager, read back at the scale the picture is
// shown at. The other end-to-end tests keep the shared server of DISPLAY:
// this fixture points DISPLAY at its own server only while it starts the
// programs and opens its connection, and the game keeps what it was started
// with.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game_process.h"
#include "game_run.h"
#include "play_picture.h"
#include "private_xvfb.h"
#include "x11_session.h"

// Where the picture lies in the window: its scale, and its top-left corner in window pixels.
struct Placement {
    int scale;
    int left;
    int top;
};

// The ring's pixels as offsets from its centre, read from a picture where it
// is drawn whole around `centre`; empty if it is not.
std::vector<Point> ringShape(const Picture& picture, Point centre);

// True when the ring's pixels below the first text row are exactly `shape`
// around `centre`, as much of it as lies in the picture, and some of it does.
// The MegaChow line blinks over the first row; a centre off the picture, at
// (-1, -1), leaves only the ring's corner to show.
bool ringAt(const Picture& picture, const std::vector<Point>& shape, Point centre);

// A pointer position in window pixels and where the ring is then drawn:
// (-1, -1) when the pointer is off the picture.
struct PointerCase {
    Point pointer;
    Point ring;
};

class OwnScreenRun : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    // Keeps the last picture of a failed test, releases the input, ends the programs and the server.
    void TearDown() override;

    // Starts an Xvfb with one screen of this size and colour depth, openbox
    // on it when asked, and the game; waits for its window, gives it the
    // focus, and waits for the prompt in the picture at the whole multiple the
    // window opened at (at none, in a window smaller than the picture).
    void start(int screenWidth, int screenHeight, bool windowManager = false, int depth = 24);

    // The window's size and place on the screen, read again.
    void measure();
    // The picture as shown at `at`; also kept as the last picture seen.
    Picture look(Placement at);
    // Polls the picture at `at` until `condition` holds; on a timeout the last
    // picture is kept as "<test>-<what>.png".
    bool waitForPicture(Placement at, const std::function<bool(const Picture&)>& condition, const std::string& what,
                        std::chrono::milliseconds timeout = patience);
    bool waitForText(Placement at, int row, int column, const std::string& text);
    // Polls until the window is width x height with its top-left corner at (left, top) of the screen.
    bool waitForGeometry(int wantedWidth, int wantedHeight, int wantedLeft, int wantedTop);
    // True when every pixel of the window outside the picture at `at` is black.
    bool barsBlack(Placement at);

    // Input as a person gives it: each key held about a tenth of a second.
    void tap(unsigned long keysym);
    // A key tapped while `modifier` is held down.
    void tapWith(unsigned long modifier, unsigned long keysym);
    // Types digits at the prompt shown at `at`, waiting for each to be echoed
    // after what was typed before.
    void typeAnswer(Placement at, const std::string& digits, const std::string& typedBefore = "");
    void movePointerTo(Point windowPixel);

    // Answers the prompt shown at `at`, and starts play with Space with the
    // pointer at `pointer`, until the first picture of play.
    void startPlay(Placement at, const std::string& answer, Point pointer);
    // In play: the ring first drawn whole at the middle of the picture under
    // the pointer there, then at each case's place, read back from the picture.
    void checkRingFollowsThePointer(Placement at, const std::vector<PointerCase>& cases);

    PrivateXvfb server;
    GameProcess windowManager;
    GameProcess game;
    std::unique_ptr<X11Session> x;
    Window window = 0;
    int width = 0, height = 0, left = 0, top = 0;
    Placement opened{};  // the picture in the window as it opened
    Picture lastSeen;
};
