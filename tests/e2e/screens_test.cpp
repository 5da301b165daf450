// The window on the X screens players have: every colour depth, fullscreen
// on an X server with no window manager, a screen smaller than the picture,
// and a window asked to be larger than any screen. Each test has an X server
// of its own, of the screen it needs.
#include <X11/keysym.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "graphics.h"
#include "own_screen.h"
#include "private_xvfb.h"

namespace {

// Bits of red, green and blue in Xvfb's TrueColor visuals of each depth.
struct DepthCase {
    int depth;
    int redBits, greenBits, blueBits;
};

void PrintTo(const DepthCase& c, std::ostream* out) { *out << "depth " << c.depth; }

// An 8-bit colour as a visual with `bits` of it shows it: its top bits, read
// back as the tests' capture reads them.
std::uint8_t shownWith(std::uint8_t value, int bits) {
    if (bits >= 8) return value;
    const unsigned top = value >> (8 - bits);
    unsigned widened = 0;
    for (int filled = 0; filled < 8; filled += bits) widened = (widened << bits) | top;
    return static_cast<std::uint8_t>(widened >> (((8 + bits - 1) / bits) * bits - 8));
}

Rgb shownAt(const DepthCase& c, Rgb colour) {
    return {shownWith(colour.red, c.redBits), shownWith(colour.green, c.greenBits), shownWith(colour.blue, c.blueBits)};
}

class ColourDepth : public OwnScreenRun {};

// Under a window manager, which installs the window's colour map, every pixel
// of a picture of play is a palette colour as the depth shows it: the ring's
// green, the pellets' blue and the black around them among them.
TEST_F(ColourDepth, ShowsThePaletteColoursExactly) {
    const DepthCase cases[] = {DepthCase{16, 5, 6, 5}, DepthCase{24, 8, 8, 8}, DepthCase{30, 10, 10, 10}};
    for (const DepthCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c));
        ASSERT_NO_FATAL_FAILURE(start(1024, 768, true, c.depth));
        ASSERT_EQ(opened.scale, 1);
        ASSERT_NO_FATAL_FAILURE(startPlay(opened, steadyGame, {320, 240}));
        std::set<std::tuple<int, int, int>> palette;
        for (int i = 0; i < 256; ++i) {
            const Rgb shown = shownAt(c, paletteRgb(i));
            palette.insert({shown.red, shown.green, shown.blue});
        }
        measure();
        const std::vector<Rgb> pixels = x->capture(window, ::screenWidth, ::screenHeight);
        ASSERT_EQ(pixels.size(), static_cast<std::size_t>(::screenWidth * ::screenHeight));
        std::set<std::tuple<int, int, int>> seen;
        for (const Rgb& p : pixels) seen.insert({p.red, p.green, p.blue});
        for (const auto& [red, green, blue] : seen) {
            EXPECT_EQ(palette.count({red, green, blue}), 1u) << "(" << red << ", " << green << ", " << blue
                                                             << ") is no palette colour at depth " << c.depth;
        }
        for (int index : {0, ringColour, chowColour}) {
            const Rgb wanted = shownAt(c, paletteRgb(index));
            EXPECT_EQ(seen.count({wanted.red, wanted.green, wanted.blue}), 1u) << "palette colour " << index << " not shown";
        }
        TearDown();  // the next depth is a server of its own
    }
}

// A screen of 8 bits a pixel has no visual that can show the palette: the
// game says so, naming the depth, and ends with status 1.
TEST(EightBitScreen, IsRefusedWithALineNamingItsDepth) {
    PrivateXvfb server;
    ASSERT_TRUE(server.start(800, 600, 8)) << server.failure();
    GameProcess game;
    ASSERT_TRUE(game.start(MEGACHOW_PROGRAM, server.name().c_str()));
    EXPECT_EQ(game.waitForExit(2 * patience), std::optional<int>(1));
    const std::string errors = game.errors();
    EXPECT_EQ(errors.rfind("cannot open the game window: ", 0), 0u) << errors;
    EXPECT_NE(errors.find("depth 8"), std::string::npos) << errors;
    EXPECT_EQ(errors.find('\n'), errors.size() - 1) << errors;
}

// F11 on a 2000 x 1100 screen with no window manager to do it: the window
// itself covers the screen, the picture at 2x from (360, 70), the prompt
// there and black bars round it; F11 again brings back the 1280 x 960 window
// where it was, showing `shown` on its first row.
class BareServerFullscreen : public OwnScreenRun {
protected:
    const Placement covering{2, 360, 70};

    void coverTheScreenWithF11() {
        tap(XK_F11);
        ASSERT_TRUE(waitForGeometry(2000, 1100, 0, 0))
            << "the window is " << width << " x " << height << " at (" << left << ", " << top << ")";
        EXPECT_TRUE(waitForText(covering, 1, 1, promptText));
        EXPECT_TRUE(barsBlack(covering));
    }

    void comeBackWithF11(int windowLeft, int windowTop, const std::string& shown) {
        tap(XK_F11);
        EXPECT_TRUE(waitForGeometry(1280, 960, windowLeft, windowTop))
            << "the window is " << width << " x " << height << " at (" << left << ", " << top << ")";
        EXPECT_TRUE(waitForText(opened, 1, 1, shown));
    }
};

// With no window manager to make it so, F11 makes the window itself cover
// the screen: on 2000 x 1100 the picture at 2x from (360, 70), reached by the
// pointer out to its far corner; F11 again brings back the window as it was.
TEST_F(BareServerFullscreen, F11OnABareServerCoversTheScreenAndComesBack) {
    ASSERT_NO_FATAL_FAILURE(start(2000, 1100));
    ASSERT_EQ(opened.scale, 2);
    const int windowLeft = left;
    const int windowTop = top;
    ASSERT_NO_FATAL_FAILURE(coverTheScreenWithF11());
    ASSERT_NO_FATAL_FAILURE(startPlay(covering, steadyGame, {1000, 550}));
    checkRingFollowsThePointer(covering, {
        {{360 + 2 * 639 + 1, 70 + 2 * 479 + 1}, {639, 479}},
        {{360, 70}, {0, 0}},
        {{359, 70}, {-1, -1}},
    });
    comeBackWithF11(windowLeft, windowTop, "MegaChow: 2 out of: 1500");
}

// A window manager that has been killed leaves its EWMH check behind on the
// root window, naming a window that is gone: the server is then bare again,
// and F11 makes the window itself cover the screen, as above, and F11 again
// brings it back.
TEST_F(BareServerFullscreen, AfterTheWindowManagerIsKilledF11CoversTheScreen) {
    ASSERT_NO_FATAL_FAILURE(start(2000, 1100, true));
    ASSERT_EQ(opened.scale, 2);
    windowManager.end();
    x->giveFocus(window);
    measure();
    const int windowLeft = left;
    const int windowTop = top;
    ASSERT_NO_FATAL_FAILURE(coverTheScreenWithF11());
    comeBackWithF11(windowLeft, windowTop, promptText);
}

// On a screen smaller than the picture the window fills it, and the picture
// is shrunk into it: the prompt's line at half size across the top, from the
// left edge to about half the width. The Windows edition's window keeps
// Windows' frame, also where Wine shows it on a bare X server: the window and
// its frame fill the screen, the frame as wide at the sides and the bottom as
// where the window's picture begins on the left, with the title bar above.
TEST_F(OwnScreenRun, OnA320By240ScreenTheWindowFitsAndThePromptShows) {
    ASSERT_NO_FATAL_FAILURE(start(320, 240));
#ifdef MEGACHOW_E2E_WINDOWS_FRAME
    // The frame is known once the window is shown: the window fits with it then.
    waitFor([&] {
        measure();
        return left > 0 && top > left && width == 320 - 2 * left && height == 240 - top - left;
    }, patience);
    const int side = left;
    const int titled = top;
    EXPECT_GT(side, 0) << "no frame at the window's sides";
    EXPECT_GT(titled, side) << "no title bar above the window";
#else
    const int side = 0;
    const int titled = 0;
#endif
    EXPECT_EQ(width, 320 - 2 * side);
    EXPECT_EQ(height, 240 - titled - side);
    EXPECT_EQ(left, side);
    EXPECT_EQ(top, titled);
    const int shownWidth = width;
    const int shownHeight = height;
    const Rgb white = paletteRgb(15);
    int rightmost = -1;
    int lowest = -1;
    const bool shown = waitFor([&] {
        const std::vector<Rgb> pixels = x->capture(window, shownWidth, shownHeight);
        lastSeen = Picture(pixels, shownWidth, shownHeight);  // kept if the test fails
        rightmost = lowest = -1;
        for (int y = 0; y < shownHeight && !pixels.empty(); ++y) {
            for (int column = 0; column < shownWidth; ++column) {
                if (pixels[y * shownWidth + column] != white) continue;
                rightmost = std::max(rightmost, column);
                lowest = std::max(lowest, y);
            }
        }
        // The prompt's 40 cells and the block cursor after them, at about half size.
        return rightmost >= 150 && rightmost < 168 && lowest >= 0 && lowest < 4;
    }, patience);
    EXPECT_TRUE(shown) << "white up to column " << rightmost << ", row " << lowest;
}

// Asked to be 30000 x 30000 (a bare X server obeys), the window is brought
// back to the screen's size and shows the picture there, centred.
TEST_F(OwnScreenRun, AWindowAskedToBeHugeComesBackToTheScreensSize) {
    ASSERT_NO_FATAL_FAILURE(start(1024, 768));
    const int windowLeft = left;
    const int windowTop = top;
    XResizeWindow(x->display(), window, 30000, 30000);
    XFlush(x->display());
    EXPECT_TRUE(waitForGeometry(1024, 768, windowLeft, windowTop))
        << "the window is " << width << " x " << height << " at (" << left << ", " << top << ")";
    EXPECT_TRUE(waitForText({1, 192, 144}, 1, 1, promptText));
    EXPECT_TRUE(game.running());
}

}  // namespace
