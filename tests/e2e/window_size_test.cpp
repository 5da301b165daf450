// The window at the size of the screen it opens on and of what it is resized
// to: the picture at the largest whole multiple that fits, centred between
// black bars, and the pointer mapped back to the picture pixel under it.
// Each test has an X server of its own, of the screen size it needs; with no
// window manager but for the opening size, so that the window keeps the size
// it is given.
#include <X11/keysym.h>

#include "own_screen.h"

namespace {

struct OpeningCase {
    int screenWidth, screenHeight;
    int windowWidth, windowHeight;
};

void PrintTo(const OpeningCase& c, std::ostream* out) {
    *out << "a " << c.screenWidth << " x " << c.screenHeight << " screen";
}

class OpeningSize : public OwnScreenRun {};

// The largest whole multiple of 640 x 480 that fits the screen with the
// window manager's frame (1920 x 1440 and a title bar do not fit 1440 rows);
// start() has found the prompt drawn at that multiple from the window's corner.
TEST_F(OpeningSize, IsTheLargestWholeMultipleThatFitsWithTheFrame) {
    const OpeningCase cases[] = {
        OpeningCase{3840, 2160, 2560, 1920},
        OpeningCase{2560, 1440, 1280, 960},
        OpeningCase{1920, 1080, 1280, 960},
        OpeningCase{1024, 768, 640, 480}};
    for (const OpeningCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c));
        ASSERT_NO_FATAL_FAILURE(start(c.screenWidth, c.screenHeight, true));
        EXPECT_EQ(width, c.windowWidth);
        EXPECT_EQ(height, c.windowHeight);
        TearDown();  // the next screen is a server of its own
    }
}

using ScaledWindow = OwnScreenRun;

// At 3x (a 2000 x 1500 screen) the pointer at window pixel (x, y) is over
// picture pixel (x / 3, y / 3), rounded down: the ring is drawn there, out to
// both corners.
TEST_F(ScaledWindow, RingIsAtThePointerDividedByTheScale) {
    ASSERT_NO_FATAL_FAILURE(start(2000, 1500));
    ASSERT_EQ(opened.scale, 3);
    ASSERT_NO_FATAL_FAILURE(startPlay(opened, steadyGame, {960, 720}));
    checkRingFollowsThePointer(opened, {
        {{963, 721}, {321, 240}},
        {{962, 725}, {320, 241}},
        {{3 * 100 + 2, 3 * 400}, {100, 400}},
        {{0, 0}, {0, 0}},
        {{2, 2}, {0, 0}},
        {{3 * 639 + 2, 3 * 479 + 2}, {639, 479}},
    });
}

struct ResizeCase {
    int width, height;
    Placement picture;
};

// Resized, the window shows the picture at the largest whole multiple that
// fits, centred, and black around it.
TEST_F(ScaledWindow, ResizedShowsTheLargestWholeMultipleCentredBetweenBlackBars) {
    ASSERT_NO_FATAL_FAILURE(start(3840, 2160));
    const int windowLeft = left;
    const int windowTop = top;
    const ResizeCase cases[] = {
        {1000, 1000, {1, 180, 260}},
        {1300, 1000, {2, 10, 20}},
        {2000, 1500, {3, 40, 30}},
        {640, 480, {1, 0, 0}},
        {1920, 1440, {3, 0, 0}},
    };
    for (const ResizeCase& c : cases) {
        SCOPED_TRACE("resized to " + std::to_string(c.width) + " x " + std::to_string(c.height));
        XResizeWindow(x->display(), window, static_cast<unsigned>(c.width), static_cast<unsigned>(c.height));
        XFlush(x->display());
        ASSERT_TRUE(waitForGeometry(c.width, c.height, windowLeft, windowTop));
        EXPECT_TRUE(waitForText(c.picture, 1, 1, promptText));
        EXPECT_TRUE(barsBlack(c.picture));
    }
}

// Over a bar the pointer is off the picture, as off the window: the ring is
// drawn around (-1, -1), so only its corner shows. Its edge pixels still reach
// the picture's edges.
TEST_F(ScaledWindow, PointerOverABarIsOffThePicture) {
    ASSERT_NO_FATAL_FAILURE(start(3840, 2160));
    XResizeWindow(x->display(), window, 1000, 1000);
    XFlush(x->display());
    const Placement picture{1, 180, 260};
    ASSERT_TRUE(waitForText(picture, 1, 1, promptText));
    ASSERT_NO_FATAL_FAILURE(startPlay(picture, steadyGame, {500, 500}));
    const Point off{-1, -1};
    checkRingFollowsThePointer(picture, {
        {{180, 260}, {0, 0}},
        {{179, 260}, off},
        {{819, 739}, {639, 479}},
        {{820, 739}, off},
        {{500, 100}, off},
        {{180, 259}, off},
        {{819, 740}, off},
        {{500, 900}, off},
    });
}

}  // namespace
