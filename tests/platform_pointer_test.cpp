// The pointer as the game reads it: a mouse over the output at the picture
// pixel under it, wherever the picture lies; a finger as the ring's, moved
// as on a touchpad, a tap as the left button.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "backend_calls.h"
#include "graphics.h"
#include "scripted.h"

namespace {

// An output of the size the test gives, new pixels whenever it changes.
struct SizedOutput {
    int width = screenWidth;
    int height = screenHeight;
    // Starts true so that the first take reports new pixels; takeSized clears it and showIn sets
    // it again.
    bool renewNext = true;
    std::vector<std::uint32_t> pixels;
};

// Kept at namespace scope because takeSized has no parameter through which to receive it. Its size
// outlasts a test, so a test that needs a certain size calls showIn itself.
SizedOutput output;

// Red goes in bits 16 to 23, green in 8 to 15, blue in 0 to 7, and the top byte stays zero.
std::uint32_t packed(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return std::uint32_t{red} << 16 | std::uint32_t{green} << 8 | blue;
}

SinkPixels takeSized() {
    const std::size_t count = static_cast<std::size_t>(output.width) * output.height;
    // Must be worked out before the resize, which makes the two counts equal. The count alone
    // misses a change of shape with the same area, such as 1280 by 960 to 960 by 1280; renewNext
    // covers that.
    const bool renewed = output.renewNext || output.pixels.size() != count;
    output.renewNext = false;
    output.pixels.resize(count);
    // The pointer is taken after the resize, which may move the storage. The second value is the
    // length of a row in bytes, four to a pixel.
    return {output.pixels.data(), output.width * 4, output.width, output.height, renewed};
}

// These tests read only the pointer, so the finished picture goes nowhere.
void putNothing(const SinkRect*, int, bool) {}

const PixelSink windowSink{packed, takeSized, nullptr, putNothing};
// Differs from windowSink only in its placing. At 1000 by 1000 a picture of 640 by 480 at its own
// size covers 64% of the width, under two thirds, so it is scaled by 1.5625 to 1000 by 750, with
// bars of 125 above and below.
const PixelSink pageSink{packed, takeSized, nullptr, putNothing, PicturePlacing::wholeMultipleFillingTwoThirds};

// The output at this size, shown once, so that the picture is placed in it.
void showIn(const PixelSink& sink, int width, int height) {
    output.width = width;
    output.height = height;
    output.renewNext = true;
    showShownPage(sink);
}

struct Reading {
    int x;
    int y;
    int buttons;
    bool operator==(const Reading&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Reading& r) {
    return out << "(" << r.x << ", " << r.y << ") buttons " << r.buttons;
}

// A look can use up a press that is already over, so call this once for each expectation.
Reading looked() {
    const MouseReading mouse = readMouse();
    return {mouse.x, mouse.y, mouse.buttons};
}

struct MouseCase {
    const char* what;
    const PixelSink* sink;
    int width, height;  // the output
    int x, y;           // the mouse, in output pixels
    Reading seen;
};

TEST(Pointer, TheMouseIsOverThePicturePixelUnderItWhereverThePictureLies) {
    const Reading off{-1, -1, -1};
    // In the 1000 by 1000 window the picture keeps its own size, leaving bars of (1000 - 640) / 2
    // = 180 at the sides and (1000 - 480) / 2 = 260 above and below. So x = 180 is its first
    // column and x = 179 is still bar. On the page, (500, 500) gives 500 / 1.5625 = 320 and (500 -
    // 125) / 1.5625 = 240.
    const MouseCase cases[] = {
        {"a window at twice the size", &windowSink, 1280, 960, 101, 51, {50, 25, 1}},
        {"its last pixel", &windowSink, 1280, 960, 1279, 959, {639, 479, 1}},
        {"a window with bars: the picture's corner", &windowSink, 1000, 1000, 180, 260, {0, 0, 1}},
        {"over a bar", &windowSink, 1000, 1000, 179, 300, off},
        {"a page, filled where a whole multiple fills too little", &pageSink, 1000, 1000, 500, 500, {320, 240, 1}},
        {"a page's bar", &pageSink, 1000, 1000, 500, 124, off},
    };
    for (const MouseCase& c : cases) {
        SCOPED_TRACE(c.what);
        scripted::reset();
        showIn(*c.sink, c.width, c.height);
        ::setPointer(c.x, c.y, 1);
        EXPECT_EQ(looked(), c.seen);
    }
}

// The mouse is set once and never again, so the readings change only if its output position is
// kept and mapped anew at each showing. With the bars, (400, 300) becomes (400 - 180, 300 - 260).
// At 2000 by 700 the left bar is 680 wide, and 400 falls within it.
TEST(Pointer, TheMouseIsMappedAgainWhenThePictureMoves) {
    scripted::reset();
    ::setPointer(400, 300, 0);
    EXPECT_EQ(looked(), (Reading{400, 300, 0})) << "before any showing, output pixels are the picture's";
    showIn(windowSink, 1280, 960);
    EXPECT_EQ(looked(), (Reading{200, 150, 0})) << "the output at twice the size, the mouse still";
    showIn(windowSink, 1000, 1000);
    EXPECT_EQ(looked(), (Reading{220, 40, 0})) << "the picture with bars round it";
    showIn(windowSink, 2000, 700);
    EXPECT_EQ(looked(), (Reading{-1, -1, -1})) << "now over a bar";
}

// One step of a gesture: a finger down (on a screen of two output pixels to
// a unit of length, beganDense), moved, up or taken back by the machine, the
// clock of the touches at a showing; or the mouse at (x, y) or off, or the
// focus lost.
enum class Step { began, beganDense, moved, ended, cancelled, timeNow, mouse, mouseOff, focusGone };

struct TouchStep {
    Step step;
    long long id;
    double x, y;  // output pixels, one to a unit of length
    // Used by the touch steps except cancelled; the mouse and focus steps carry a time only to
    // show their order.
    double seconds;
};

struct GestureCase {
    const char* what;
    std::vector<TouchStep> steps;
    bool tapped;   // what the last touchEnded said
    Reading seen;  // the pointer after the gesture
};

TEST(Pointer, AFingerMovesTheRingAsOnATouchpadAndATapIsTheLeftButton) {
    using enum Step;
    // No case shows a page, so one output pixel moves the ring one picture pixel from the middle,
    // (320, 240). The slop is a straight distance of 10 units: a move of (6, 8) is exactly 10 and
    // still a tap, while (7, 8) is about 10.6 and a drag. On the dense screen (12, 16) is 20
    // pixels, again 10 units, yet the ring still moves by the full 12 and 16.
    const GestureCase cases[] = {
        {"a first touch puts the ring in the middle", {{began, 1, 100, 100, 0}}, false, {320, 240, 0}},
        {"a drag moves it by the finger's own way, and lifting leaves it",
         {{began, 1, 100, 100, 0}, {moved, 1, 130, 90, 0.05}, {moved, 1, 150, 80, 0.1}, {ended, 1, 150, 80, 0.2}},
         false, {370, 220, 0}},
        {"a tap is the left button", {{began, 1, 50, 50, 0}, {ended, 1, 50, 50, 0.1}}, true, {320, 240, 1}},
        {"a tap may move as far as the slop",
         {{began, 1, 50, 50, 0}, {moved, 1, 56, 58, 0.05}, {ended, 1, 56, 58, 0.1}}, true, {326, 248, 1}},
        {"further is a drag", {{began, 1, 50, 50, 0}, {moved, 1, 57, 58, 0.05}, {ended, 1, 57, 58, 0.1}}, false,
         {327, 248, 0}},
        {"a drag that comes back is still no tap",
         {{began, 1, 50, 50, 0}, {moved, 1, 70, 50, 0.05}, {moved, 1, 50, 50, 0.1}, {ended, 1, 50, 50, 0.15}}, false,
         {320, 240, 0}},
        {"up within the tap's time is a tap", {{began, 1, 50, 50, 0}, {ended, 1, 50, 50, 0.3}}, true, {320, 240, 1}},
        {"held longer is none", {{began, 1, 50, 50, 0}, {ended, 1, 50, 50, 0.3125}}, false, {320, 240, 0}},
        {"a second finger does nothing",
         {{began, 1, 100, 100, 0}, {began, 2, 300, 300, 0.01}, {moved, 2, 400, 400, 0.02}, {ended, 2, 400, 400, 0.03}},
         false, {320, 240, 0}},
        {"the first finger still moves the ring beside it",
         {{began, 1, 100, 100, 0}, {began, 2, 300, 300, 0.01}, {moved, 1, 110, 100, 0.02}}, false, {330, 240, 0}},
        {"the ring stops at the picture's edges", {{began, 1, 0, 0, 0}, {moved, 1, -1000, 2000, 0.1}}, false,
         {0, 479, 0}},
        {"the next touch takes the ring on from where the last left it",
         {{began, 1, 100, 100, 0}, {moved, 1, 130, 100, 0.1}, {ended, 1, 130, 100, 0.2}, {began, 3, 500, 400, 1},
          {moved, 3, 490, 400, 1.1}},
         false, {340, 240, 0}},
        {"on a denser screen the slop is as many of its units",
         {{beganDense, 1, 50, 50, 0}, {moved, 1, 62, 66, 0.05}, {ended, 1, 62, 66, 0.1}}, true, {332, 256, 1}},
        {"and past them a drag",
         {{beganDense, 1, 50, 50, 0}, {moved, 1, 63, 66, 0.05}, {ended, 1, 63, 66, 0.1}}, false, {333, 256, 0}},
        {"a touch the machine takes back is no tap",
         {{began, 1, 50, 50, 0}, {cancelled, 1, 0, 0, 0.05}, {ended, 1, 50, 50, 0.1}}, false, {320, 240, 0}},
        {"the mouse reported again where it was leaves the ring where the finger put it",
         {{mouse, 0, 10, 10, 0}, {began, 1, 100, 100, 0}, {moved, 1, 110, 100, 0.1}, {mouse, 0, 10, 10, 0.2}}, false,
         {330, 240, 0}},
        {"the mouse moved takes the pointer back",
         {{mouse, 0, 10, 10, 0}, {began, 1, 100, 100, 0}, {mouse, 0, 11, 10, 0.2}}, false, {11, 10, 0}},
        {"the mouse said off again leaves the ring",
         {{mouseOff, 0, 0, 0, 0}, {began, 1, 100, 100, 0}, {mouseOff, 0, 0, 0, 0.1}}, false, {320, 240, 0}},
        {"the focus lost takes the ring off", {{began, 1, 100, 100, 0}, {focusGone, 0, 0, 0, 0.1}}, false,
         {-1, -1, -1}},
    };
    for (const GestureCase& c : cases) {
        SCOPED_TRACE(c.what);
        scripted::reset();
        // Stays false for a gesture in which no finger is lifted.
        bool tapped = false;
        for (const TouchStep& s : c.steps) {
            switch (s.step) {
                case began: scripted::touchBegan(s.id, s.x, s.y, s.seconds); break;
                // The last argument is the output pixels to a unit of length.
                case beganDense: scripted::touchBegan(s.id, s.x, s.y, s.seconds, 2); break;
                case moved: scripted::touchMoved(s.id, s.x, s.y, s.seconds); break;
                case cancelled: scripted::touchCancelled(s.id); break;
                case ended: tapped = scripted::touchEnded(s.id, s.x, s.y, s.seconds); break;
                case timeNow: scripted::touchTimeNow(s.seconds); break;
                // The mouse is reported with no button down, so a button seen at the end can only
                // come from a tap.
                case mouse: ::setPointer(static_cast<int>(s.x), static_cast<int>(s.y), 0); break;
                case mouseOff: ::setPointerOff(); break;
                case focusGone: ::focusLost(); break;
            }
        }
        EXPECT_EQ(tapped, c.tapped);
        // The only look comes after the last step, so the press of a tap has not been used up by
        // an earlier one.
        EXPECT_EQ(looked(), c.seen);
    }
}

TEST(Pointer, ATapHoldsTheButtonAsLongAsAQuickClick) {
    scripted::reset();
    scripted::touchBegan(1, 50, 50, 0);
    // The rest of the test has no meaning without a tap, so it stops here if there is none.
    ASSERT_TRUE(scripted::touchEnded(1, 50, 50, 0));
    // This look uses up the press itself. The next one can then give 1 only if the button is
    // really still held, not because a short press was kept for it.
    EXPECT_EQ(looked().buttons, 1);
    scripted::touchTimeNow(0.09375);
    EXPECT_EQ(looked().buttons, 1) << "still held";
    // The button comes up when the touch clock is moved on: still down at 0.09375 seconds after
    // the tap, up at 0.1.
    scripted::touchTimeNow(0.1);
    EXPECT_EQ(looked(), (Reading{320, 240, 0})) << "up, the ring where it was";
}

TEST(Pointer, AFingerMovesTheRingInPicturePixelsAtThePicturesPlace) {
    scripted::reset();
    // The picture has to be placed before the finger moves, as its scale turns the finger's way
    // into picture pixels. At twice the size, 40 right and 40 up in the output are 20 and 20 in
    // the picture, from (320, 240) to (340, 220).
    showIn(windowSink, 1280, 960);
    scripted::touchBegan(1, 100, 100, 0);
    scripted::touchMoved(1, 140, 60, 0.1);
    EXPECT_EQ(looked(), (Reading{340, 220, 0}));
}

}  // namespace
