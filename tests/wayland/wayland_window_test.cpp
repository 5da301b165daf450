// The game's window on Wayland, in a headless sway of the tests' own: the
// prompt legible at the opening size, the ring under the pointer, Alt+Enter to
// fullscreen and back, a new keyboard with its own keymap for every key typed
// in play, and an output at scale 2 drawn in its own pixels. One sway for all of them; the
// game started afresh for each. The window floats at the output's top-left
// corner with no border (the session's sway configuration).
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>

#include "picture.h"
#include "png_file.h"
#include "play_picture.h"
#include "sdl/sdl_display_errors.h"
#include "sway_session.h"

using namespace std::chrono_literals;

namespace {

constexpr auto patience = 5000ms;
constexpr int outputWidth = 1920;
constexpr int outputHeight = 1080;
constexpr int pictureWidth = 640;
constexpr int pictureHeight = 480;

const std::string promptText = "Difficulty? (1=easy, higher = harder)? ";
const std::string startScreenText = "Press Any Key To Start Game! (or any mouse button ;) )";
// As in the X tests: a typed 20 keeps 2 MegaChow of 1500 for good.
const std::string steadyGame = "20";

// The picture's scale and its top-left corner in output pixels.
struct Placement {
    int scale;
    int left;
    int top;
};

// On 1920 x 1080 the window opens at 2x, 1280 x 960; fullscreen shows the
// picture at 2x too, centred between bars.
constexpr Placement windowed{2, 0, 0};
constexpr Placement fullscreen{2, 320, 60};

bool poll(const std::function<bool()>& condition, std::chrono::milliseconds timeout = patience) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(30ms);
    }
    return true;
}

class WaylandWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        session = new SwaySession;
        started = session->start(outputWidth, outputHeight);
    }
    static void TearDownTestSuite() {
        delete session;
        session = nullptr;
    }

    void SetUp() override {
        ASSERT_TRUE(started) << session->failure();
        game = session->startProgram("megachow");
        ASSERT_GT(game, 0) << "cannot start the game";
    }
    void TearDown() override {
        if (HasFailure()) {
            const std::optional<int> ended = exitStatus(0ms);
            std::printf("the game %s; its standard error: %s\n",
                        ended ? ("ended with " + std::to_string(*ended)).c_str() : "still runs",
                        session->errorsOf("megachow").c_str());
        }
        if (game > 0 && !exitStatus(0ms)) {
            kill(game, SIGTERM);
            waitpid(game, nullptr, 0);
        }
        game = 0;
    }

    // The game's exit status once it has ended, waiting at most `timeout`.
    std::optional<int> exitStatus(std::chrono::milliseconds timeout) {
        if (status) return status;
        int raw = 0;
        if (!poll([&] { return waitpid(game, &raw, WNOHANG) == game; }, timeout)) return std::nullopt;
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        return status;
    }

    // The picture at `at` in a screenshot of the output: empty unless each of
    // its pixels is an exact block of at.scale x at.scale output pixels.
    Picture look(Placement at, const std::string& output = "HEADLESS-1") {
        int width = 0;
        int height = 0;
        const std::vector<Rgb> shot = session->screenshot(width, height, output);
        const int w = pictureWidth * at.scale;
        const int h = pictureHeight * at.scale;
        if (shot.empty() || at.left + w > width || at.top + h > height) return {};
        std::vector<Rgb> part;
        part.reserve(static_cast<std::size_t>(w) * h);
        for (int y = 0; y < h; ++y) {
            const auto row = shot.begin() + static_cast<std::ptrdiff_t>(at.top + y) * width + at.left;
            part.insert(part.end(), row, row + w);
        }
        return scaledDown(part, at.scale);
    }

    // Polls the picture at `at` until `condition` holds; on a timeout the
    // output as last seen is kept as "<test>-<n>.png" in the screenshot folder.
    bool waitForPicture(Placement at, const std::function<bool(const Picture&)>& condition,
                        const std::string& output = "HEADLESS-1") {
        const bool held = poll([&] {
            const Picture seen = look(at, output);
            return !seen.empty() && condition(seen);
        });
        if (!held) keepOutput(output);
        return held;
    }
    void keepOutput(const std::string& output = "HEADLESS-1") {
        int width = 0;
        int height = 0;
        const std::vector<Rgb> shot = session->screenshot(width, height, output);
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::filesystem::create_directories(WAYLAND_SCREENSHOT_DIR);
        const std::string path = std::string(WAYLAND_SCREENSHOT_DIR) + "/" + test->name() + "-" +
                                 std::to_string(++kept) + ".png";
        if (savePng(path, shot, width, height)) std::printf("picture kept: %s\n", path.c_str());
    }
    bool waitForText(Placement at, int row, int column, const std::string& text,
                     const std::string& output = "HEADLESS-1") {
        return waitForPicture(
            at, [&](const Picture& p) { return p.text(row, column, static_cast<int>(text.size())) == text; },
            output);
    }

    // A key held for a tenth of a second, from a new virtual keyboard of its
    // own, with its own keymap, as every wtype call brings. Each call first
    // says its modifiers (Shift down and up again): SDL 2.26 looks up a key of
    // such a keyboard that comes before any word of modifiers in a layout
    // that libxkbcommon puts past the key's own, and can crash (docs/window.md's
    // known limits); the game sees no Shift. With Alt, the Alt key itself is
    // held round the key, as a keyboard's is, as well as said in the
    // modifiers: SDL 3's Wayland driver (under sdl2-compat) takes a key's Alt
    // from the Alt key held, not from a modifier said alone.
    // A keyboard that says no modifiers before its key (`modifiersFirst`
    // false) is used only where SDL survives it.
    void tap(const std::string& key, bool withAlt = false, bool modifiersFirst = true) {
        std::vector<std::string> command = {"wtype"};
        if (modifiersFirst) command.insert(command.end(), {"-M", "shift", "-m", "shift"});
        if (withAlt) command.insert(command.end(), {"-M", "alt", "-P", "Alt_L"});
        command.insert(command.end(), {"-P", key, "-s", "100", "-p", key});
        if (withAlt) command.insert(command.end(), {"-p", "Alt_L", "-m", "alt"});
        ASSERT_TRUE(session->run(command)) << "wtype failed for " << key;
    }

    // Escape held, as a player holds it to end the game, until the game has
    // ended or the patience is over: a frame of play, however slow, sees it
    // at its end. The game's exit status, if it ended.
    std::optional<int> holdEscapeUntilTheEnd() {
        const pid_t holding =
            session->startTool({"wtype", "-M", "shift", "-m", "shift", "-P", "Escape", "-s", "60000", "-p", "Escape"});
        EXPECT_GT(holding, 0) << "cannot start wtype";
        const std::optional<int> ended = exitStatus(patience);
        if (holding > 0) {
            kill(holding, SIGTERM);
            waitpid(holding, nullptr, 0);
        }
        return ended;
    }

    // Types digits at the prompt shown at `at`, each echoed after what came before.
    void typeAnswer(Placement at, const std::string& digits, const std::string& before = "") {
        const int column = static_cast<int>(promptText.size()) + 1;
        for (std::size_t i = 0; i < digits.size(); ++i) {
            tap(digits[i] == '.' ? "period" : std::string(1, digits[i]));
            ASSERT_TRUE(waitForText(at, 1, column, before + digits.substr(0, i + 1))) << "'" << digits[i] << "' not echoed";
        }
    }

    void startPlay(Placement at) {
        ASSERT_TRUE(waitForText(at, 1, 1, promptText)) << "no prompt";
        typeAnswer(at, steadyGame);
        tap("Return");
        ASSERT_TRUE(waitForText(at, 1, 1, startScreenText)) << "no start screen";
        tap("space");
        ASSERT_TRUE(waitForText(at, 1, 52, "Peta-blast")) << "play did not begin";
    }

    // The pointer over picture pixel `p` shown at `at`, in the middle of its block.
    void pointAt(Placement at, Point p) {
        ASSERT_TRUE(session->movePointer(at.left + p.x * at.scale + at.scale / 2, at.top + p.y * at.scale + at.scale / 2));
    }
    bool ringAt(Placement at, Point p) {
        return waitForPicture(at, [&](const Picture& s) { return outlineAround(s, p, ringRadius, ringColour); });
    }

    static SwaySession* session;
    static bool started;
    pid_t game = 0;
    std::optional<int> status;
    int kept = 0;
};

SwaySession* WaylandWindow::session = nullptr;
bool WaylandWindow::started = false;

// The prompt at 2x from the window's corner, the answer typed key by key, and
// in play the ring drawn around the picture pixel under the pointer; off the
// window the pointer reads (-1, -1), and only the ring's corner shows.
TEST_F(WaylandWindow, PromptIsLegibleAndTheRingFollowsThePointer) {
    ASSERT_NO_FATAL_FAILURE(startPlay(windowed));
    for (const Point p : {Point{320, 240}, Point{100, 400}, Point{600, 60}}) {
        pointAt(windowed, p);
        EXPECT_TRUE(ringAt(windowed, p)) << "no ring at (" << p.x << ", " << p.y << ")";
    }
    ASSERT_TRUE(session->movePointer(1600, 500));
    EXPECT_TRUE(waitForPicture(windowed, [](const Picture& s) {
        const std::vector<Point> green = pixelsOf(s, ringColour, 0);
        return !green.empty() && std::all_of(green.begin(), green.end(), [](const Point& p) {
            return p.x <= ringRadius && p.y <= ringRadius;
        });
    })) << "the ring is not in the corner with the pointer off the window";
}

// Alt+Enter fills the output and comes back, and the typed line goes on
// through both: the answer then ends with the digit typed after them.
TEST_F(WaylandWindow, AltEnterGoesFullscreenAndBack) {
    ASSERT_TRUE(waitForText(windowed, 1, 1, promptText)) << "no prompt";
    typeAnswer(windowed, "2");
    tap("Return", true);
    EXPECT_TRUE(waitForText(fullscreen, 1, 1, promptText + "2")) << "no fullscreen picture at (320, 60)";
    const Picture bars = look({1, 0, 300});
    EXPECT_TRUE(!bars.empty() && bars.pixel(100, 200) == (Rgb{0, 0, 0})) << "the bar left of the picture is not black";
    tap("Return", true);
    ASSERT_TRUE(waitForText(windowed, 1, 1, promptText + "2")) << "the window did not come back";
    typeAnswer(windowed, "0", "2");
    tap("Return");
    ASSERT_TRUE(waitForText(windowed, 1, 1, startScreenText));
    tap("space");
    EXPECT_TRUE(waitForText(windowed, 1, 1, "MegaChow: 2 out of: 1500"));
}

// Every key typed in play comes from a new keyboard with a keymap of its own:
// the game takes each change in and plays on, and Escape held still ends it,
// with status 0. On SDL 3.4 and later every other keyboard sends its key
// before any word of modifiers, which earlier releases do not survive.
#ifdef MEGACHOW_ANY_VIRTUAL_KEYMAP
constexpr bool everyKeymap = true;
#else
constexpr bool everyKeymap = false;
#endif
TEST_F(WaylandWindow, NewKeyboardsInPlayLeaveTheGamePlaying) {
    ASSERT_NO_FATAL_FAILURE(startPlay(windowed));
    for (int i = 0; i < 24; ++i) tap(i % 2 ? "x" : "Shift_L", false, !everyKeymap || i % 4 < 2);
    pointAt(windowed, {320, 240});
    EXPECT_TRUE(ringAt(windowed, {320, 240}));
    EXPECT_FALSE(exitStatus(0ms)) << "the game ended";
    EXPECT_EQ(holdEscapeUntilTheEnd(), std::optional<int>(0));
}

// Keys in play from virtual keyboards whose keymap names no layout and that
// send a key before any word of their modifiers (wtype without -M), as some
// on-screen keyboards do: SDL 2.26 can look each key of such a keymap up in
// a layout past the key's own. The game takes them all and plays on; Escape
// still ends it with status 0.
TEST_F(WaylandWindow, KeysOfKeyboardsThatSayNoModifiersFirstLeaveTheGamePlaying) {
    ASSERT_NO_FATAL_FAILURE(startPlay(windowed));
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(session->run({"wtype", "-P", "x", "-s", "20", "-p", "x"})) << "wtype failed";
        ASSERT_FALSE(exitStatus(0ms)) << "the game ended at the keyboard of key " << i + 1;
    }
    pointAt(windowed, {320, 240});
    EXPECT_TRUE(ringAt(windowed, {320, 240}));
    EXPECT_EQ(holdEscapeUntilTheEnd(), std::optional<int>(0));
}

// At output scale 2 the picture is drawn in output pixels, each picture pixel
// an exact block. On a 1920 x 1440 output at scale 2 (960 x 720 of the
// compositor's units) the window opens at 640 x 480 units, 1280 x 960 output
// pixels, the picture at 2x; fullscreen, the whole 1920 x 1440 takes it at 3x,
// which a window drawn in units and stretched could not show.
TEST_F(WaylandWindow, AtOutputScaleTwoThePictureIsDrawnInOutputPixels) {
    TearDown();  // the game of SetUp opened at scale 1
    ASSERT_TRUE(session->run({"swaymsg", "output", "HEADLESS-1", "resolution", "1920x1440", "scale", "2"}));
    game = session->startProgram("megachow");
    EXPECT_TRUE(waitForText({2, 0, 0}, 1, 1, promptText)) << "no sharp prompt at 2x";
    typeAnswer({2, 0, 0}, "1");
    tap("Return", true);
    EXPECT_TRUE(waitForText({3, 0, 0}, 1, 1, promptText + "1")) << "no sharp prompt at 3x in fullscreen";
    tap("Return", true);
    EXPECT_TRUE(waitForText({2, 0, 0}, 1, 1, promptText + "1")) << "the window did not come back";
    EXPECT_TRUE(session->run({"swaymsg", "output", "HEADLESS-1", "resolution", "1920x1080", "scale", "1"}));
}

// The output's scale changed under the window, and the window moved to an
// output of another scale and back: each time the picture shows whole, at
// the largest whole multiple that fits, each of its pixels an exact block.
// The cases change the session's outputs: sway is started anew after each.
class OutputChanges : public WaylandWindow {
protected:
    void TearDown() override {
        WaylandWindow::TearDown();
        started = session->start(outputWidth, outputHeight);
    }
    // Play shown whole at `at` on `output`, every pixel of the picture an
    // exact block: the HUD's MegaChow at the left of the first row and its
    // Peta-blast at the right.
    void expectPlayShown(Placement at, const std::string& output) {
        EXPECT_TRUE(waitForPicture(
            at,
            [](const Picture& p) { return p.text(1, 1, 9) == "MegaChow:" && p.text(1, 52, 10) == "Peta-blast"; },
            output))
            << "no whole picture at " << at.scale << "x on " << output;
    }
};

// 1920 x 1080 at scale 2 is 960 x 540 of the compositor's units: the window
// of 1280 x 960 units no longer fits and takes the size it opens at there,
// 640 x 480 units, the picture at 2x of the output's pixels.
TEST_F(OutputChanges, TheOutputsScaleChangedInPlay) {
    ASSERT_NO_FATAL_FAILURE(startPlay(windowed));
    ASSERT_TRUE(session->run({"swaymsg", "output", "HEADLESS-1", "scale", "2"}));
    expectPlayShown({2, 0, 0}, "HEADLESS-1");
}

// A second output to the right, at scale 2 (the session's sway configuration):
// the window moved there takes the size it opens at there, the picture at 2x
// of that output's pixels; moved back, its 640 x 480 units fit, and the
// picture shows at 1x.
TEST_F(OutputChanges, TheWindowMovedBetweenOutputsOfScaleOneAndTwo) {
    ASSERT_NO_FATAL_FAILURE(startPlay(windowed));
    ASSERT_TRUE(session->run({"swaymsg", "create_output"}));
    const auto moveTo = [&](int x) {
        return session->run({"swaymsg", "[app_id=\"megachow\"]", "move", "absolute", "position", std::to_string(x), "0"});
    };
    ASSERT_TRUE(moveTo(outputWidth));
    expectPlayShown({2, 0, 0}, "HEADLESS-2");
    ASSERT_TRUE(moveTo(0));
    expectPlayShown({1, 0, 0}, "HEADLESS-1");
}

// The compositor lost under a running game, as when it crashes, on each
// screen: the game ends with one line naming the display it lost, and
// status 1. Each case loses its sway and starts the next one anew.
enum class Screen { prompt, levelScreen, play, fullscreen };

struct ScreenCase {
    Screen screen;
    const char* name;
};

void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.name; }

class LostCompositor : public WaylandWindow, public ::testing::WithParamInterface<ScreenCase> {
protected:
    void SetUp() override {
        if (!started) started = session->start(outputWidth, outputHeight);
        WaylandWindow::SetUp();
    }
    void TearDown() override {
        WaylandWindow::TearDown();
        started = false;
    }

    void reach(Screen screen) {
        switch (screen) {
            case Screen::prompt:
                ASSERT_TRUE(waitForText(windowed, 1, 1, promptText)) << "no prompt";
                return;
            case Screen::levelScreen:
                // A typed 0.8 finishes level 1 in the first frame of play.
                ASSERT_TRUE(waitForText(windowed, 1, 1, promptText)) << "no prompt";
                typeAnswer(windowed, "0.8");
                tap("Return");
                ASSERT_TRUE(waitForText(windowed, 1, 1, startScreenText)) << "no start screen";
                tap("space");
                ASSERT_TRUE(waitForText(windowed, 1, 1, "Level 1 Finished!")) << "no level screen";
                return;
            case Screen::play:
                startPlay(windowed);
                return;
            case Screen::fullscreen:
                startPlay(windowed);
                if (HasFatalFailure()) return;
                tap("Return", "alt");
                ASSERT_TRUE(waitForText(fullscreen, 1, 52, "Peta-blast")) << "no fullscreen play";
                return;
        }
    }
};

const ScreenCase screens[] = {{Screen::prompt, "AtThePrompt"},
                              {Screen::levelScreen, "OnALevelScreen"},
                              {Screen::play, "InPlay"},
                              {Screen::fullscreen, "InFullscreenPlay"}};

TEST_P(LostCompositor, EndsTheGameWithOneLineAndStatusOne) {
    reach(GetParam().screen);
    ASSERT_FALSE(HasFatalFailure());
    const std::string display = session->waylandDisplay();
    session->killCompositor();
    const std::optional<int> code = exitStatus(patience);
    ASSERT_TRUE(code.has_value()) << "the game still runs " << patience.count() << " ms after its compositor ended";
    EXPECT_EQ(*code, 1);
    // The game's own line, once and last; before it the libraries may say their own (SDL 3 its
    // "connection closed", Mesa its software renderer in a chroot with no graphics device).
    const std::string errors = session->errorsOf("megachow");
    const std::string line = std::string(lostDisplayText) + " " + display + "\n";
    const std::size_t start = errors.size() >= line.size() ? errors.size() - line.size() : std::string::npos;
    EXPECT_TRUE(start != std::string::npos && errors.compare(start, line.size(), line) == 0 &&
                (start == 0 || errors[start - 1] == '\n') && errors.find(lostDisplayText) == start)
        << errors;
}

INSTANTIATE_TEST_SUITE_P(Screens, LostCompositor, ::testing::ValuesIn(screens),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
