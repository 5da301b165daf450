// The window back end in a real X window: the test process opens the game's
// window through the platform calls, then looks at it and types into it
// through its own X connection, as a person would.
#include <gtest/gtest.h>

#include <X11/extensions/Xfixes.h>
#include <X11/keysym.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "graphics.h"
#include "palette.h"
#include "services.h"
#include "x11_session.h"

using namespace std::chrono_literals;

namespace {

constexpr auto patience = 3000ms;

class WindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(setScreenMode(640, 480, 8, 2, 0, 0), 0) << "no window: is DISPLAY set to a running X server?";
    }

    void SetUp() override {
        ASSERT_TRUE(x.connected()) << "cannot connect to the X server";
        window = x.findWindow(title(), patience);
        ASSERT_NE(window, 0u) << "the window '" << title() << "' is not on the screen";
        x.geometry(window, width, height, left, top);
        x.giveFocus(window);
        ASSERT_TRUE(waitFor([&] { return XGetInputFocus(x.display(), &focus, &revert), focus == window; }, patience));
        while (readKeyCode().length > 0) {
        }
    }

    static std::string title() { return std::filesystem::read_symlink("/proc/self/exe").stem().string(); }

    Rgb shownPixel(int px, int py) { return x.capture(window, width, height)[py * width + px]; }

    static Rgb colour(int index) {
        const PaletteColour c = paletteColour(index);
        return {c.red, c.green, c.blue};
    }

    // Holds a key for about a tenth of a second, as a person's key press.
    void tap(unsigned long keysym) {
        x.pressKey(keysym);
        // The hold counts from when the X server has the press, as in the
        // end-to-end tests: a late press would come with its release.
        XSync(x.display(), False);
        std::this_thread::sleep_for(100ms);
        x.releaseKey(keysym);
    }

    X11Session x;
    Window window = 0;
    Window focus = 0;
    int revert = 0;
    int width = 0, height = 0, left = 0, top = 0;
};

TEST_F(WindowTest, OpensAtGameSizeTitledWithTheProgramName) {
    EXPECT_EQ(x.windowTitle(window), "window_tests");
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
}

TEST_F(WindowTest, ShowsTheShownPageThroughThePalette) {
    setPages(1, 0);
    clearScreen();
    setPages(0, 0);
    clearScreen();
    fillBox(10, 10, 29, 19, 40);
    drawCircle(100, 100, 10, 48);
    setTextColour(15);
    setTextCursor(10, 20);
    printText("\xDB", false);  // full block: the whole cell in the text colour
    fillBox(300, 300, 309, 309, 1);
    fillBox(320, 300, 329, 309, 44);
    // The last thing drawn: a refresh may come in between two of the drawings.
    ASSERT_TRUE(waitFor([&] { return shownPixel(325, 305) == colour(44); }, patience));
    const std::vector<Rgb> shown = x.capture(window, width, height);
    auto at = [&](int px, int py) { return shown[py * width + px]; };
    EXPECT_EQ(at(15, 15), (Rgb{255, 0, 0}));
    EXPECT_EQ(at(30, 15), (Rgb{0, 0, 0}));
    EXPECT_EQ(at(110, 100), (Rgb{0, 255, 0}));
    EXPECT_EQ(at(90, 100), (Rgb{0, 255, 0}));
    EXPECT_EQ(at(100, 100), (Rgb{0, 0, 0}));
    EXPECT_EQ(at(19 * 8 + 3, 9 * 8 + 3), (Rgb{255, 255, 255}));
    EXPECT_EQ(at(305, 305), (Rgb{0, 0, 170}));
    EXPECT_EQ(at(325, 305), (Rgb{255, 255, 0}));

    // Drawing on the hidden page leaves the picture alone until it is shown.
    setPages(1, 0);
    clearScreen();
    fillBox(0, 0, 639, 479, 32);
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(shownPixel(15, 15), (Rgb{255, 0, 0}));
    setPages(-1, 1);
    EXPECT_TRUE(waitFor([&] { return shownPixel(15, 15) == (Rgb{0, 0, 255}); }, patience));
    setPages(0, 0);
}

struct KeyCase {
    unsigned long keysym;
    int scanCode;
    const char* queued;  // what readKeyCode gives for one press
    bool modifier = false;  // held back while down alone, reported on its release
};

TEST_F(WindowTest, KeysArriveAsSetOneScanCodesAndTypedCodes) {
    const KeyCase cases[] = {
        {XK_a, 0x1E, "a"},          {XK_z, 0x2C, "z"},          {XK_1, 0x02, "1"},
        {XK_space, 0x39, " "},      {XK_Escape, 0x01, "\x1b"},  {XK_Return, 0x1C, "\r"},
        {XK_BackSpace, 0x0E, "\b"}, {XK_Tab, 0x0F, "\t"},       {XK_minus, 0x0C, "-"},
        {XK_period, 0x34, "."},     {XK_Up, 0x48, "\xFFH"},     {XK_Down, 0x50, "\xFFP"},
        {XK_Left, 0x4B, "\xFFK"},   {XK_Right, 0x4D, "\xFFM"},  {XK_F1, 0x3B, "\xFF;"},
        {XK_Delete, 0x53, "\xFFS"}, {XK_Shift_L, 0x2A, "", true}, {XK_Control_L, 0x1D, "", true},
        {XK_Alt_L, 0x38, "", true},
    };
    for (const KeyCase& key : cases) {
        SCOPED_TRACE(key.scanCode);
        x.pressKey(key.keysym);
        if (key.modifier) {
            std::this_thread::sleep_for(50ms);
            EXPECT_EQ(isKeyDown(key.scanCode), 0);
        } else {
            EXPECT_TRUE(waitFor([&] { return isKeyDown(key.scanCode) == -1; }, patience));
            std::this_thread::sleep_for(50ms);
        }
        x.releaseKey(key.keysym);
        if (key.modifier) {
            EXPECT_TRUE(waitFor([&] { return isKeyDown(key.scanCode) == -1; }, patience));
        }
        EXPECT_TRUE(waitFor([&] { return isKeyDown(key.scanCode) == 0; }, patience));
        std::string queued;
        for (KeyText k = readKeyCode(); k.length > 0; k = readKeyCode()) queued += k.text();
        EXPECT_EQ(queued, key.queued);
    }
    EXPECT_EQ(isKeyDown(128), 0);
    EXPECT_EQ(isKeyDown(-1), 0);
}

TEST_F(WindowTest, ShiftedLettersAreTypedInCapitals) {
    x.pressKey(XK_Shift_L);
    tap(XK_m);
    x.releaseKey(XK_Shift_L);
    ASSERT_TRUE(waitFor([&] { return isKeyDown(0x2A) == 0; }, patience));
    EXPECT_EQ(readKeyCode().text(), "M");
}

TEST_F(WindowTest, KeyQueueKeepsTheNewestFifteen) {
    const unsigned long letters[] = {XK_a, XK_b, XK_c, XK_d, XK_e, XK_f, XK_g, XK_h, XK_i, XK_j,
                                     XK_k, XK_l, XK_m, XK_n, XK_o, XK_p, XK_q, XK_r, XK_s, XK_t};
    for (unsigned long letter : letters) {
        x.pressKey(letter);
        x.releaseKey(letter);
    }
    // Shift types nothing: once its press is seen, every letter before it has been taken in.
    x.pressKey(XK_Shift_L);
    x.releaseKey(XK_Shift_L);
    ASSERT_TRUE(waitFor([&] { return isKeyDown(0x2A) == -1; }, patience));
    std::string queued;
    for (KeyText k = readKeyCode(); k.length > 0; k = readKeyCode()) queued += k.text();
    EXPECT_EQ(queued, "fghijklmnopqrst");
}

TEST_F(WindowTest, MouseReportsPositionButtonsAndWheel) {
    x.movePointer(left + 100, top + 50);
    ASSERT_TRUE(waitFor([&] { const MouseReading m = readMouse(); return m.x == 100 && m.y == 50; }, patience));
    EXPECT_EQ(readMouse().buttons, 0);
    const struct { unsigned int button; int bits; } buttons[] = {{1, 1}, {3, 2}, {2, 4}};
    for (const auto& b : buttons) {
        x.pressButton(b.button);
        EXPECT_TRUE(waitFor([&] { return readMouse().buttons == b.bits; }, patience)) << b.button;
        x.releaseButton(b.button);
        EXPECT_TRUE(waitFor([&] { return readMouse().buttons == 0; }, patience)) << b.button;
    }
    const int wheel = readMouse().wheel;
    x.pressButton(4);  // one notch away from the player
    x.releaseButton(4);
    EXPECT_TRUE(waitFor([&] { return readMouse().wheel == wheel + 1; }, patience));
    x.movePointer(left + 639, top + 479);
    EXPECT_TRUE(waitFor([&] { const MouseReading m = readMouse(); return m.x == 639 && m.y == 479; }, patience));
}

// A press and its release back to back, as a touchpad's tap sends them,
// come in between two refreshes: each is seen held at the game's next look,
// and then up.
TEST_F(WindowTest, ClicksAndKeysOfNoLengthAreSeenOnce) {
    x.movePointer(left + 200, top + 100);
    ASSERT_TRUE(waitFor([&] { return readMouse().x == 200; }, patience));
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        x.pressButton(1);
        x.releaseButton(1);
        EXPECT_TRUE(waitFor([&] { return readMouse().buttons == 1; }, patience));
        // The release may come in a moment after the press, on a slow run.
        EXPECT_TRUE(waitFor([&] { return readMouse().buttons == 0; }, patience));
        x.pressKey(XK_space);
        x.releaseKey(XK_space);
        EXPECT_TRUE(waitFor([&] { return isKeyDown(0x39) == -1; }, patience));
        EXPECT_TRUE(waitFor([&] { return isKeyDown(0x39) == 0; }, patience));
    }
    while (readKeyCode().length > 0) {
    }
}

// Alt+Enter is the window's: neither the Alt nor the Enter reaches the game,
// which a key on a waiting screen would end. Alt alone still does.
TEST_F(WindowTest, TheAltOfAltEnterNeverReachesTheGame) {
    for (int turn = 0; turn < 2; ++turn) {  // to fullscreen and back
        SCOPED_TRACE(turn);
        x.pressKey(XK_Alt_L);
        x.pressKey(XK_Return);
        x.releaseKey(XK_Return);
        std::this_thread::sleep_for(50ms);
        x.releaseKey(XK_Alt_L);
        x.pressKey(XK_Shift_L);  // a marker: once it is seen, so is all before it
        x.releaseKey(XK_Shift_L);
        bool altSeen = false;
        EXPECT_TRUE(waitFor([&] {
            altSeen = altSeen || isKeyDown(0x38) != 0 || isKeyDown(0x1C) != 0;
            return isKeyDown(0x2A) == -1;
        }, patience));
        EXPECT_FALSE(altSeen);
        EXPECT_EQ(readKeyCode().length, 0);
    }
}

// The focus taken while Alt is down, and Alt let go elsewhere: Alt must not
// reach the game, neither while the focus goes (SDL sends its own release of
// the Alt just before it reports the focus lost) nor when it comes back. The
// keys are looked at all the while, as a waiting screen looks at them.
TEST_F(WindowTest, AModifierDownWhenTheFocusGoesNeverReachesTheGame) {
    bool altSeen = false;
    const auto lookFor = [&](std::chrono::milliseconds span) {
        const auto end = std::chrono::steady_clock::now() + span;
        while (std::chrono::steady_clock::now() < end) altSeen = altSeen || isKeyDown(0x38) != 0;
    };
    for (int i = 0; i < 10 && !altSeen; ++i) {
        SCOPED_TRACE(i);
        x.giveFocus(window);
        ASSERT_TRUE(waitFor([&] { return XGetInputFocus(x.display(), &focus, &revert), focus == window; }, patience));
        x.pressKey(XK_Alt_L);
        lookFor(50ms);
        x.takeFocusAway();
        lookFor(50ms);
        x.releaseKey(XK_Alt_L);
        lookFor(10ms);
    }
    x.giveFocus(window);
    ASSERT_TRUE(waitFor([&] { return XGetInputFocus(x.display(), &focus, &revert), focus == window; }, patience));
    x.pressKey(XK_Shift_L);
    x.releaseKey(XK_Shift_L);
    EXPECT_TRUE(waitFor([&] {
        altSeen = altSeen || isKeyDown(0x38) != 0;
        return isKeyDown(0x2A) == -1;
    }, patience));
    EXPECT_FALSE(altSeen);
}

TEST_F(WindowTest, PointerOffTheWindowReadsMinusOne) {
    x.movePointer(left + 320, top + 240);
    ASSERT_TRUE(waitFor([&] { return readMouse().x == 320; }, patience));
    x.movePointer(left + 700, top + 240);
    ASSERT_TRUE(waitFor([&] { return readMouse().x == -1; }, patience));
    const MouseReading off = readMouse();
    EXPECT_EQ(off.y, -1);
    EXPECT_EQ(off.wheel, -1);
    EXPECT_EQ(off.buttons, -1);
}

TEST_F(WindowTest, LosingTheFocusReleasesKeysAndThePointer) {
    x.movePointer(left + 320, top + 240);
    x.pressKey(XK_Escape);
    ASSERT_TRUE(waitFor([&] { return isKeyDown(1) == -1; }, patience));
    x.takeFocusAway();
    EXPECT_TRUE(waitFor([&] { return isKeyDown(1) == 0; }, patience));
    EXPECT_TRUE(waitFor([&] { return readMouse().x == -1; }, patience));
    x.releaseKey(XK_Escape);
}

TEST_F(WindowTest, CloseButtonQueuesTheCloseRequestAndKeepsTheWindow) {
    x.sendCloseRequest(window);
    KeyText key{};
    ASSERT_TRUE(waitFor([&] { key = readKeyCode(); return key.length > 0; }, patience));
    EXPECT_EQ(key.text(), closeRequestText);
    std::this_thread::sleep_for(100ms);
    EXPECT_NE(x.findWindow(title(), 100ms), 0u);
}

// The pointer's picture where it is now: true when every pixel is transparent.
bool pointerInvisible(Display* display) {
    XFixesCursorImage* image = XFixesGetCursorImage(display);
    if (image == nullptr) return false;
    bool invisible = true;
    for (int i = 0; i < image->width * image->height; ++i) invisible = invisible && (image->pixels[i] >> 24) == 0;
    XFree(image);
    return invisible;
}

TEST_F(WindowTest, HiddenPointerIsHiddenOverTheWindowOnly) {
    x.movePointer(left + 320, top + 240);
    ASSERT_TRUE(waitFor([&] { return readMouse().x == 320; }, patience));
    EXPECT_FALSE(pointerInvisible(x.display()));
    hideMousePointer();
    EXPECT_TRUE(waitFor([&] { return pointerInvisible(x.display()); }, patience));
    x.movePointer(left + width + 50, top + 100);
    EXPECT_TRUE(waitFor([&] { return !pointerInvisible(x.display()); }, patience));
}


// About a hundred refreshes a second; a starved service thread manages a
// handful. So the window must refresh 40 times while the game thread spins,
// within the tests' patience of three seconds: a busy machine has the time
// it needs, and a starved thread does not get there. Built with
// ThreadSanitizer, which checks every memory access of the refresh's page
// conversion and every lock taken by the spinning thread, the window manages
// only 25 to 45 a second on two cores: 15 are asked there. The pace itself
// is measured by bench/window_cost.
#if defined(__SANITIZE_THREAD__)
#define MEGACHOW_UNDER_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define MEGACHOW_UNDER_THREAD_SANITIZER 1
#endif
#endif
#ifdef MEGACHOW_UNDER_THREAD_SANITIZER
constexpr long refreshesWanted = 15;
#else
constexpr long refreshesWanted = 40;
#endif

TEST_F(WindowTest, RefreshAndEventsKeepTheirPaceWhileTheGameThreadSpins) {
    std::atomic<bool> spinning{true};
    // Frames as the game draws them: a changed corner on the page not shown,
    // a flip, and the polls, as fast as the thread can go.
    std::thread game([&] {
        int work = 0;
        for (int frame = 0; spinning.load(); ++frame) {
            fillBox(0, 0, 7, 7, frame & 255);
            work = 1 - work;
            setPages(work, 1 - work);
            for (int scan = 0; scan < 128; ++scan) (void)isKeyDown(scan);
            (void)readMouse();
        }
        setPages(0, 0);
    });
    const auto counting = std::chrono::steady_clock::now();
    const long refreshes = x.refreshesUpTo(window, refreshesWanted, patience);
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - counting);
    RecordProperty("refreshesCounted", static_cast<int>(refreshes));
    RecordProperty("millisecondsTaken", static_cast<int>(took.count()));
    x.pressKey(XK_space);
    const bool seen = waitFor([&] { return isKeyDown(0x39) == -1; }, patience);
    x.releaseKey(XK_space);
    spinning.store(false);
    game.join();
    EXPECT_GE(refreshes, refreshesWanted)
        << "refreshes in " << patience.count() << " ms of the game thread spinning";
    EXPECT_TRUE(seen);
}

}  // namespace
