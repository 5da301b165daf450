// The fixture of the end-to-end tests: the built game program started afresh
// for each test under the tests' X server, played through synthetic input
// and read back from its window's pixels. A wait for a picture that fails
// keeps the last picture it saw as a PNG file named after the test, and so
// does a failed test, with the window as it is at its end.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "game_process.h"
#include "level_layout.h"
#include "play_picture.h"
#include "picture.h"
#include "x11_session.h"

using namespace std::chrono_literals;

// Bound of every wait for the game: generous, for a loaded machine. Under
// Wine every change of the window goes through Wine's server and its X
// driver first: with every core busy, the window's first resize on a small
// screen took longer than 5 s.
#ifdef MEGACHOW_E2E_WINDOWS_FRAME
inline constexpr auto patience = 15000ms;
#else
inline constexpr auto patience = 5000ms;
#endif

inline const std::string promptText = "Difficulty? (1=easy, higher = harder)? ";
inline const std::string startScreenText = "Press Any Key To Start Game! (or any mouse button ;) )";
inline const std::string gameOverText =
    "YOU HAVE FAILED TO SURVIVE. YOUR CARCASS IS NOW DINNER FOR THE KILOTWERPS.";

// The play of the level whose target is `target` shown, or the game-over
// screen: the kilotwerps may end a level soon after it begins, wherever they
// fall, and either comes only once the level screen before it has ended its wait.
inline bool levelBegun(const Picture& s, int target) {
    const std::string line = s.row(1);
    return line.find(" out of: " + std::to_string(target)) != std::string::npos || line == gameOverText;
}

// A typed 20 is difficulty 200: it feeds and bites at 0 MegaChow a second, so
// the 2 MegaChow of the start stay for good, low against the target of 1500.
// Such a game goes on unchanged for as long as a test watches it.
inline constexpr const char* steadyGame = "20";

class GameRun : public ::testing::Test {
protected:
    GameRun() = default;
    // On another X server than the tests' own: its display name, ":N".
    explicit GameRun(std::string display) : displayName(std::move(display)) {}

    static void SetUpTestSuite();
    // Starts the program and waits for its window and its prompt.
    void SetUp() override;
    // Keeps the last picture of a failed test and shows what the program
    // wrote on standard error; releases the input, ends the program.
    void TearDown() override;

    // Starts the program afresh: its window found, given the focus, the
    // pointer on it at `pointerAt`, the prompt shown.
    void launch();

    // Input as a person gives it: each key held about a tenth of a second.
    void tap(unsigned long keysym);
    // Types digits, '.', '-' and lower-case letters, waiting for each to be echoed.
    void typeAnswer(const std::string& keys);
    void click(unsigned int button = 1);
    void movePointerTo(Point at);  // window pixels
    void movePointerOffTheWindow();

    // The window now; also kept as the last picture seen.
    Picture look();
    // Polls the window until `condition` holds of a picture; on a timeout the
    // last picture is kept as "<test>-<what>.png".
    bool waitForScreen(const std::function<bool(const Picture&)>& condition, const std::string& what,
                       std::chrono::milliseconds timeout = patience);
    bool waitForText(int row, int column, const std::string& text, std::chrono::milliseconds timeout = patience);
    // Keeps a picture in the screenshot folder, named after the test.
    void keepPicture(const Picture& picture, const std::string& what);

    // The answer typed at the prompt, then Enter, then the start screen shown.
    void answerPrompt(const std::string& answer);
    // Answers the prompt and starts play with Space, until the first picture of play.
    Picture startPlay(const std::string& answer);
    // The same for a game of this difficulty, with the ring put before play
    // where no pellet of any layout the game's seed can give touches it, nor
    // comes within 3 pixels of it, and the kilotwerps are placed farthest from
    // it, at least `margin` from the picture's edges and clear of the text
    // rows. The ring stays there (`pointerAt`) until the test moves it: it
    // never feeds there. The layout the game shows is kept in `layout`.
    Picture startQuietPlay(const std::string& answer, int difficulty, int margin = 30);
    // Seconds since the Space that began play was pressed: at least as long
    // as play has lasted.
    double playSeconds() const;
    // How long after play began no kilotwerp of `layout` can touch a ring at
    // `p`: until one could have come from where it was placed.
    double biteFreeSeconds(Point p) const;
    // The pellet of `layout` farthest from its kilotwerps, whole in `picture`.
    std::optional<Point> quietestPellet(const Picture& picture) const;
    // Moves the pointer by one pixel to the right and back, waiting for the
    // ring at each place: every frame after this one has read the input that
    // came before it. True when the ring was seen at both places.
    bool inputTakenIn(const std::string& what);

    // The number after "MegaChow:" on row 1, if the line is shown.
    static std::optional<int> megaChowOf(const Picture& picture);
    static std::optional<int> fpsOf(const Picture& picture);

    std::string displayName;  // empty: the tests' own DISPLAY
    // The display name for a connection to it; null for the tests' own.
    const char* display() const { return displayName.empty() ? nullptr : displayName.c_str(); }
    X11Session x{display()};
    GameProcess game;
    Window window = 0;
    int width = 0, height = 0, left = 0, top = 0;
    Point pointerAt{320, 240};
    Picture lastSeen;
    // The seeds the program may have taken, from the steady clock around its start.
    std::vector<std::uint32_t> seeds;
    int playDifficulty = 0;
    Layout layout;
    double playAsked = 0;  // steady seconds just before the Space that began play
};
