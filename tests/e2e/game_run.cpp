/*
 * Runs the game program under synthetic X input and judges it only by the pixels of its window.
 * Launching records the window, its geometry and the range of seeds the program may have taken;
 * input and captures depend on that geometry until the next launch. Each look replaces the last
 * seen picture, which failed waits and teardown save. Quiet play goes further: it computes the
 * layouts those seeds allow, places the pointer before play begins, then recognises the real
 * layout from the first picture.
 */
#include "game_run.h"

#include <X11/keysym.h>

#include <cstdlib>
#include <filesystem>
#include <limits>
#include <thread>

#include "png_file.h"

namespace {

// The game's window comes and goes under the tests' feet: an X error about a
// window that is gone must not end the test process.
int ignoreXError(Display*, XErrorEvent*) { return 0; }

// Parameterised tests have '/' in their names, which would act as a folder separator in the
// picture's path. Needs a running test, since gtest has no current test info otherwise.
std::string testName() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name) {
        if (c == '/') c = '_';
    }
    return name;
}

// Digit and letter keysyms are consecutive, so '7' becomes XK_0 + 7. A character outside the
// supported set becomes Space.
unsigned long keysymOf(char c) {
    if (c >= '0' && c <= '9') return XK_0 + static_cast<unsigned long>(c - '0');
    if (c >= 'a' && c <= 'z') return XK_a + static_cast<unsigned long>(c - 'a');
    if (c == '.') return XK_period;
    if (c == '-') return XK_minus;
    return XK_space;
}

}  // namespace

void GameRun::SetUpTestSuite() { XSetErrorHandler(ignoreXError); }

void GameRun::SetUp() {
    ASSERT_TRUE(x.connected()) << "cannot connect to the X server: is DISPLAY set?";
    launch();
}

// Ends the previous game first, so a test may call it repeatedly. A failed ASSERT returns from
// this function alone: callers in the middle of a test must check HasFatalFailure.
void GameRun::launch() {
    game.end();
    // Read before the process exists, so that the time it takes its seed from cannot precede the
    // range.
    const double startedAfter = steadySeconds();
    ASSERT_TRUE(game.start(MEGACHOW_PROGRAM, display())) << MEGACHOW_PROGRAM;
    window = x.findWindowOf(game.id(), "megachow", 2 * patience);
    ASSERT_NE(window, 0u) << "no window of the game on the screen";
    x.geometry(window, width, height, left, top);
    // Into the window from outside, so that it sees the pointer arrive.
    x.movePointer(left + width + 50, top + height / 2);
    movePointerTo(pointerAt);
    x.giveFocus(window);
    Window focus = 0;
    int revert = 0;
    // Focus may change some time after the request, so each poll asks the server again; keys typed
    // earlier could go to another window.
    ASSERT_TRUE(waitFor([&] { return XGetInputFocus(x.display(), &focus, &revert), focus == window; }, patience));
    ASSERT_TRUE(waitForText(1, 1, promptText)) << "no difficulty prompt";
    // The program seeds its generator before it asks.
    seeds = seedsBetween(startedAfter, steadySeconds());
}

void GameRun::TearDown() {
    if (HasFailure()) {
        // The picture the last check looked at, and the window as it is now.
        keepPicture(lastSeen, "last-checked");
        // look() overwrites lastSeen, so this must follow the saving of the last checked picture.
        if (game.running() && x.connected()) keepPicture(look(), "end");
        if (const std::string errors = game.errors(); !errors.empty()) {
            std::printf("the program's standard error:\n%s", errors.c_str());
        }
    }
    // A test that ended the display has closed its connection first.
    if (x.connected()) {
        // A test stopped by a failed assertion may have left one of these held, and it would stay
        // down for the next game on the same server.
        for (unsigned long key : {XK_Escape, XK_space, XK_Return}) x.releaseKey(key);
        x.releaseButton(1);
    }
    game.end();
}

void GameRun::tap(unsigned long keysym) {
    x.pressKey(keysym);
    // The hold counts from when the X server has the press: on a busy machine
    // a late press would reach the window together with its release, in one
    // batch of input, and be lost.
    XSync(x.display(), False);
    std::this_thread::sleep_for(100ms);
    x.releaseKey(keysym);
    std::this_thread::sleep_for(30ms);
}

// Expects an empty answer field. The prompt has 39 characters, so the echo starts at column 40;
// for "0.8" the waits are for "0", "0." and "0.8".
void GameRun::typeAnswer(const std::string& keys) {
    const int column = static_cast<int>(promptText.size()) + 1;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        tap(keysymOf(keys[i]));
        ASSERT_TRUE(waitForText(1, column, keys.substr(0, i + 1))) << "'" << keys[i] << "' not echoed";
    }
}

void GameRun::click(unsigned int button) {
    x.pressButton(button);
    XSync(x.display(), False);  // as for a key
    std::this_thread::sleep_for(100ms);
    x.releaseButton(button);
}

void GameRun::movePointerTo(Point at) {
    pointerAt = at;
    x.movePointer(left + at.x, top + at.y);
}

// pointerAt keeps the last place inside the window, so inputTakenIn brings the pointer back there.
void GameRun::movePointerOffTheWindow() { x.movePointer(left + width + 50, top + height / 2); }

Picture GameRun::look() {
    lastSeen = Picture(x.capture(window, width, height), width, height);
    return lastSeen;
}

bool GameRun::waitForScreen(const std::function<bool(const Picture&)>& condition, const std::string& what,
                            std::chrono::milliseconds timeout) {
    // An empty capture counts as not yet, and the condition never sees one.
    const bool held = waitFor([&] {
        const Picture seen = look();
        return !seen.empty() && condition(seen);
    }, timeout);
    if (!held) keepPicture(lastSeen, what);
    return held;
}

// Compares just as many cells as `text` has: "2" also matches where "20" is shown.
bool GameRun::waitForText(int row, int column, const std::string& text, std::chrono::milliseconds timeout) {
    return waitForScreen([&](const Picture& s) { return s.text(row, column, static_cast<int>(text.size())) == text; },
                         "row" + std::to_string(row), timeout);
}

void GameRun::keepPicture(const Picture& picture, const std::string& what) {
    if (picture.empty()) return;
    std::filesystem::create_directories(E2E_SCREENSHOT_DIR);
    const std::string path = std::string(E2E_SCREENSHOT_DIR) + "/" + testName() + "-" + what + ".png";
    if (savePng(path, picture.pixels(), picture.width(), picture.height())) {
        std::printf("picture kept: %s\n", path.c_str());
    }
}

void GameRun::answerPrompt(const std::string& answer) {
    typeAnswer(answer);
    tap(XK_Return);
    ASSERT_TRUE(waitForText(1, 1, startScreenText)) << "no start screen after the answer " << answer;
}

// Failure yields an empty picture, which callers can test for. The time is taken before the tap,
// because the tap itself lasts at least 130 ms.
Picture GameRun::startPlay(const std::string& answer) {
    answerPrompt(answer);
    if (HasFatalFailure()) return {};
    playAsked = steadySeconds();
    tap(XK_space);
    if (!waitForText(1, 52, "Peta-blast")) {
        ADD_FAILURE() << "play did not begin";
        return {};
    }
    return lastSeen;
}

Picture GameRun::startQuietPlay(const std::string& answer, int difficulty, int margin) {
    constexpr int chowClearance = ringRadius + chowRadius + 3;
    playDifficulty = difficulty;
    // The place whose nearest kilotwerp is farthest in every layout, of those
    // no pellet of any layout comes near.
    Point best{-1, -1};
    int bestGap = -1;
    for (int y = std::max(margin, playTop + ringRadius + 2); y < 480 - margin; y += 10) {
        for (int x = margin; x < 640 - margin; x += 10) {
            const Point p{x, y};
            // The gap is the worst case over all seeds: nearest distances of 120, 90 and 150 give
            // 90. A pellet too close sets it to -1, which min() then keeps, so the place can never
            // beat the initial bestGap.
            int gap = std::numeric_limits<int>::max();
            for (const std::uint32_t seed : seeds) {
                // The layout depends on the pointer's place as well as the seed, so it is computed
                // anew for each candidate.
                const Layout candidate = levelOneLayout(seed, difficulty, p);
                for (const Point& c : candidate.chow) {
                    if (pixelDistance(c, p) <= chowClearance) gap = -1;
                }
                gap = std::min(gap, nearestTwerp(candidate, p));
            }
            if (gap > bestGap) best = p, bestGap = gap;
        }
    }
    if (bestGap < 0) {
        ADD_FAILURE() << "no place clear of chow in the layouts of " << seeds.size() << " seeds";
        return {};
    }
    // Must precede startPlay: the layouts compared below assume the pointer is already here when
    // the level is laid out.
    movePointerTo(best);
    const Picture first = startPlay(answer);
    if (first.empty()) return {};
    std::vector<Layout> layouts;
    for (const std::uint32_t seed : seeds) layouts.push_back(levelOneLayout(seed, difficulty, best));
    const std::optional<Layout> shown = layoutShown(layouts, first);
    if (!shown) {
        keepPicture(first, "layout");
        ADD_FAILURE() << "the pellets shown are those of no layout of the " << seeds.size()
                      << " seeds the program may have taken";
        return {};
    }
    layout = *shown;
    return first;
}

double GameRun::playSeconds() const { return steadySeconds() - playAsked; }

double GameRun::biteFreeSeconds(Point p) const {
    // A kilotwerp touches the ring from a distance of 16, rounded down.
    constexpr int touching = ringRadius + twerpRadius + 1;
    // Uses the layout and difficulty startQuietPlay stored. With 90 pixels to cover and a reach of
    // 30 in one second, the result is 3 seconds.
    const double gap = nearestTwerp(layout, p) - touching;
    return gap <= 0 ? 0 : gap / twerpReach(playDifficulty, 1.0);
}

std::optional<Point> GameRun::quietestPellet(const Picture& picture) const {
    std::optional<Point> best;
    int bestGap = -1;
    for (const Point& p : wholeCircles(picture, chowColour, chowRadius)) {
        bool placed = false;
        // Only a circle centred exactly on a pellet of the starting layout counts; if none does,
        // the result is empty.
        for (const Point& c : layout.chow) placed = placed || (c.x == p.x && c.y == p.y);
        if (placed && nearestTwerp(layout, p) > bestGap) best = p, bestGap = nearestTwerp(layout, p);
    }
    return best;
}

bool GameRun::inputTakenIn(const std::string& what) {
    const Point from = pointerAt;
    // The neighbouring pixel comes first because a ring already at `from` would match a frame
    // drawn before the input was read.
    for (const Point at : {Point{from.x + 1, from.y}, from}) {
        movePointerTo(at);
        if (!waitForScreen([&](const Picture& s) { return outlineAround(s, at, ringRadius, ringColour); },
                           what + "-ring")) {
            return false;
        }
    }
    return true;
}

std::optional<int> GameRun::megaChowOf(const Picture& picture) {
    const std::string line = picture.row(1);
    if (line.rfind("MegaChow: ", 0) != 0) return std::nullopt;
    try {
        // Skips the 10 characters of the label; stoi stops at the first non-digit, so "MegaChow: 2
        // out of: 1500" gives 2.
        return std::stoi(line.substr(10));
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<int> GameRun::fpsOf(const Picture& picture) {
    const std::string line = picture.row(3);
    if (line.rfind("FPS: ", 0) != 0) return std::nullopt;
    try {
        // stoi throws when no number follows the label, which becomes an empty result.
        return std::stoi(line.substr(5));
    } catch (...) {
        return std::nullopt;
    }
}
