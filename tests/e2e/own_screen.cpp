#include "own_screen.h"

#include <X11/Xatom.h>
#include <X11/keysym.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <thread>
#include <utility>

#include "graphics.h"
#include "png_file.h"
#include "x11_properties.h"

namespace {

// Windows come and go under the tests' feet, and a window manager moves them
// into frames of its own: an X error about one must not end the test process.
int ignoreXError(Display*, XErrorEvent*) { return 0; }

// DISPLAY pointed at another server for as long as this lives, then put back.
class DisplayOverride {
public:
    explicit DisplayOverride(const std::string& name) {
        if (const char* old = std::getenv("DISPLAY")) saved_ = old;
        setenv("DISPLAY", name.c_str(), 1);
    }
    ~DisplayOverride() {
        if (saved_) {
            setenv("DISPLAY", saved_->c_str(), 1);
        } else {
            unsetenv("DISPLAY");
        }
    }
    DisplayOverride(const DisplayOverride&) = delete;
    DisplayOverride& operator=(const DisplayOverride&) = delete;

private:
    std::optional<std::string> saved_;
};

// True once a window manager that follows the EWMH has said so on the root window.
bool windowManagerRunning(X11Session& x) {
    return x11PropertyItems(x.display(), DefaultRootWindow(x.display()), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, 1)
               .size() == 1;
}

// True when the window manager takes a new window in: one of the test's own,
// mapped, is shown within half a second. Openbox says it runs (above) early
// in its start, and a window mapped soon after may be left unshown for good
// (the game's was, now and then): one taken in shows that it has started.
bool windowManagerTakesWindows(X11Session& x) {
    Display* display = x.display();
    const Window trial = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 16, 16, 0, 0, 0);
    XMapWindow(display, trial);
    XSync(display, False);
    const bool shown = waitFor([&] {
        XWindowAttributes attributes;
        return XGetWindowAttributes(display, trial, &attributes) && attributes.map_state == IsViewable;
    }, 500ms);
    XDestroyWindow(display, trial);
    XSync(display, False);
    return shown;
}

// The file name of a kept picture: the test's name, then what it shows.
std::string keptPicturePath(const std::string& what) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name() + "-" + what;
    for (char& c : name) {
        if (c == '/') c = '_';
    }
    return std::string(E2E_SCREENSHOT_DIR) + "/" + name + ".png";
}

void keepPicture(const Picture& picture, const std::string& what) {
    if (picture.empty()) return;
    std::filesystem::create_directories(E2E_SCREENSHOT_DIR);
    const std::string path = keptPicturePath(what);
    if (savePng(path, picture.pixels(), picture.width(), picture.height())) std::printf("picture kept: %s\n", path.c_str());
}

// The window manager's program, as Debian installs it.
constexpr const char* openboxProgram = "/usr/bin/openbox";

}  // namespace

std::vector<Point> ringShape(const Picture& picture, Point centre) {
    const std::vector<Point> whole = wholeCircles(picture, ringColour, ringRadius);
    if (whole.size() != 1 || whole[0].x != centre.x || whole[0].y != centre.y) return {};
    std::vector<Point> shape;
    for (const Point& p : pixelsOf(picture, ringColour)) shape.push_back({p.x - centre.x, p.y - centre.y});
    return shape;
}

bool ringAt(const Picture& picture, const std::vector<Point>& shape, Point centre) {
    constexpr int belowFirstTextRow = textCellSize;
    std::set<std::pair<int, int>> expected;
    for (const Point& offset : shape) {
        const Point p{centre.x + offset.x, centre.y + offset.y};
        if (p.x >= 0 && p.x < picture.width() && p.y >= belowFirstTextRow && p.y < picture.height()) {
            expected.insert({p.x, p.y});
        }
    }
    if (expected.empty()) return false;
    const std::vector<Point> shown = pixelsOf(picture, ringColour, belowFirstTextRow);
    if (shown.size() != expected.size()) return false;
    for (const Point& p : shown) {
        if (expected.count({p.x, p.y}) == 0) return false;
    }
    return true;
}

void OwnScreenRun::SetUpTestSuite() { XSetErrorHandler(ignoreXError); }

void OwnScreenRun::start(int screenWidth, int screenHeight, bool withWindowManager, int depth) {
    ASSERT_TRUE(server.start(screenWidth, screenHeight, depth)) << server.failure();
    {
        const DisplayOverride own(server.name());
        x = std::make_unique<X11Session>();
        ASSERT_TRUE(x->connected()) << "cannot connect to the test's own server " << server.name();
        if (withWindowManager) {
            ASSERT_TRUE(windowManager.start(openboxProgram)) << openboxProgram << " (apt-get install openbox)";
            ASSERT_TRUE(waitFor([&] { return windowManagerRunning(*x); }, patience)) << "openbox did not start";
            ASSERT_TRUE(waitFor([&] { return windowManagerTakesWindows(*x); }, patience))
                << "openbox does not show new windows";
        }
        ASSERT_TRUE(game.start(MEGACHOW_PROGRAM)) << MEGACHOW_PROGRAM;
    }
    window = x->findWindowOf(game.id(), "megachow", 2 * patience);
    ASSERT_NE(window, 0u) << "no window of the game on the screen"
                          << (game.running() ? "" : ": the game has ended with " +
                                                        std::to_string(game.waitForExit(0ms).value_or(-1)));
    x->giveFocus(window);
    Window focus = 0;
    int revert = 0;
    ASSERT_TRUE(waitFor([&] { return XGetInputFocus(x->display(), &focus, &revert), focus == window; }, patience));
    // Under a window manager the window makes its size again once the frame
    // is known: it has opened when the prompt shows at the multiple it then has.
    const bool settled = waitFor([&] {
        measure();
        opened = {width / ::screenWidth, 0, 0};
        return opened.scale == 0 || look(opened).text(1, 1, static_cast<int>(promptText.size())) == promptText;
    }, patience);
    if (!settled) keepPicture(lastSeen, "row1");
    ASSERT_TRUE(settled) << "no difficulty prompt at " << opened.scale << "x";
}

void OwnScreenRun::TearDown() {
    if (x && HasFailure()) keepPicture(lastSeen, "last-checked");
    if (x) {
        for (unsigned long key : {XK_Escape, XK_space, XK_Return, XK_Alt_L, XK_F11}) x->releaseKey(key);
        x->releaseButton(1);
    }
    game.end();
    windowManager.end();
    x.reset();
    server.end();
}

void OwnScreenRun::measure() { x->geometry(window, width, height, left, top); }

Picture OwnScreenRun::look(Placement at) {
    lastSeen = scaledDown(
        x->capture(window, at.left, at.top, ::screenWidth * at.scale, ::screenHeight * at.scale), at.scale);
    return lastSeen;
}

bool OwnScreenRun::waitForPicture(Placement at, const std::function<bool(const Picture&)>& condition,
                                  const std::string& what, std::chrono::milliseconds timeout) {
    const bool held = waitFor([&] {
        const Picture seen = look(at);
        return !seen.empty() && condition(seen);
    }, timeout);
    if (!held) keepPicture(lastSeen, what);
    return held;
}

bool OwnScreenRun::waitForText(Placement at, int row, int column, const std::string& text) {
    return waitForPicture(
        at, [&](const Picture& s) { return s.text(row, column, static_cast<int>(text.size())) == text; },
        "row" + std::to_string(row));
}

bool OwnScreenRun::waitForGeometry(int wantedWidth, int wantedHeight, int wantedLeft, int wantedTop) {
    return waitFor([&] {
        measure();
        return width == wantedWidth && height == wantedHeight && left == wantedLeft && top == wantedTop;
    }, patience);
}

bool OwnScreenRun::barsBlack(Placement at) {
    measure();
    const Picture shown(x->capture(window, width, height), width, height);
    if (shown.empty()) return false;
    const Rgb black{0, 0, 0};
    const int right = at.left + ::screenWidth * at.scale;
    const int bottom = at.top + ::screenHeight * at.scale;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const bool inPicture = column >= at.left && column < right && row >= at.top && row < bottom;
            if (!inPicture && shown.pixel(column, row) != black) return false;
        }
    }
    return true;
}

void OwnScreenRun::tap(unsigned long keysym) {
    x->pressKey(keysym);
    // As GameRun::tap: the hold counts from when the server has the press.
    XSync(x->display(), False);
    std::this_thread::sleep_for(100ms);
    x->releaseKey(keysym);
    std::this_thread::sleep_for(30ms);
}

void OwnScreenRun::tapWith(unsigned long modifier, unsigned long keysym) {
    x->pressKey(modifier);
    XSync(x->display(), False);
    std::this_thread::sleep_for(30ms);
    tap(keysym);
    x->releaseKey(modifier);
    std::this_thread::sleep_for(30ms);
}

void OwnScreenRun::typeAnswer(Placement at, const std::string& digits, const std::string& typedBefore) {
    const int column = static_cast<int>(promptText.size()) + 1;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        tap(XK_0 + static_cast<unsigned long>(digits[i] - '0'));
        ASSERT_TRUE(waitForText(at, 1, column, typedBefore + digits.substr(0, i + 1)))
            << "'" << digits[i] << "' not echoed";
    }
}

void OwnScreenRun::movePointerTo(Point windowPixel) { x->movePointer(left + windowPixel.x, top + windowPixel.y); }

void OwnScreenRun::startPlay(Placement at, const std::string& answer, Point pointer) {
    typeAnswer(at, answer);
    if (HasFatalFailure()) return;
    tap(XK_Return);
    ASSERT_TRUE(waitForText(at, 1, 1, startScreenText)) << "no start screen after the answer " << answer;
    movePointerTo(pointer);
    tap(XK_space);
    ASSERT_TRUE(waitForText(at, 1, 52, "Peta-blast")) << "play did not begin";
}

void OwnScreenRun::checkRingFollowsThePointer(Placement at, const std::vector<PointerCase>& cases) {
    const Point middle{::screenWidth / 2, ::screenHeight / 2};
    const Point middlePointer{at.left + middle.x * at.scale, at.top + middle.y * at.scale};
    movePointerTo(middlePointer);
    std::vector<Point> shape;
    ASSERT_TRUE(waitForPicture(at, [&](const Picture& s) { return !(shape = ringShape(s, middle)).empty(); }, "middle"))
        << "no whole ring at the middle of the picture";
    for (const PointerCase& c : cases) {
        // Each case starts from the ring seen at the middle, so that a picture
        // from before the pointer's move cannot pass for one after it.
        ASSERT_FALSE(c.ring.x == middle.x && c.ring.y == middle.y) << "a case at the middle proves nothing";
        movePointerTo(middlePointer);
        ASSERT_TRUE(waitForPicture(at, [&](const Picture& s) { return ringAt(s, shape, middle); }, "middle"));
        movePointerTo(c.pointer);
        EXPECT_TRUE(waitForPicture(at, [&](const Picture& s) { return ringAt(s, shape, c.ring); },
                                   "ring-" + std::to_string(c.ring.x) + "-" + std::to_string(c.ring.y)))
            << "pointer at window pixel (" << c.pointer.x << ", " << c.pointer.y << "): no ring at (" << c.ring.x
            << ", " << c.ring.y << ")";
    }
}
