// The game's entry: start-up in its fixed order, then one frame after another
// as fast as the machine allows. Every rate is measured with the clock.
#include "main_loop.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "frame_rules.h"
#include "game_state.h"
#include "graphics.h"
#include "kilotwerp_movement.h"
#include "level_flow.h"
#include "numerics.h"
#include "rendering.h"
#include "services.h"

namespace {

constexpr int colourDepth = 8;
constexpr int pageCount = 2;
constexpr int windowedMode = 0;
constexpr int defaultRefresh = 0;
constexpr int escapeScanCode = 1;

// Ten times the typed number, rounded down. The product keeps the wide
// significand, so a typed 1.2 (a double just below 1.2) gives 11, not 12.
WideReal tenfoldOf(double typed) { return std::floor(10.0L * typed); }

// Asks until the answer gives a difficulty: zero would leave the starting
// MegaChow and the feeding rate without a value, and a tenfold outside the
// 32-bit range does not fit. Each refusal says why on the line under the
// prompt; a negative answer is used as it stands.
void askDifficulty() {
    constexpr WideReal lowest = std::numeric_limits<std::int32_t>::min();
    constexpr WideReal highest = std::numeric_limits<std::int32_t>::max();
    for (;;) {
        game.difficultyText = promptLine("Difficulty? (1=easy, higher = harder)");
        const WideReal tenfold = tenfoldOf(parseNumber(game.difficultyText));
        if (std::isnan(tenfold) || tenfold == 0) {
            printText("The difficulty must be a number of at least 0.1.", true);
        } else if (tenfold < lowest || tenfold > highest) {
            printText("That number is too large to be a difficulty.", true);
        } else {
            game.difficulty = static_cast<std::int32_t>(tenfold);
            return;
        }
    }
}

// "FPS: " and the count, without building a text each frame.
void printFpsLine() {
    setTextCursor(3, 1);
    printText("FPS: ", false);
    const IntegerText count = integerText(game.fps);
    printText(count.text(), true);
}

// The FPS window lasts at least a second and is closed by the first frame
// that ends a second or more after it began.
void countFrame() {
    game.frameCount = wrapAdd(game.frameCount, 1);
    if (clockSeconds() - game.fpsClock >= 1.0) {
        game.fps = game.frameCount;
        game.frameCount = 0;
        game.fpsClock = clockSeconds();
    }
}

}  // namespace

void startUp() {
    // The game cannot be played without its window.
    if (setScreenMode(screenWidth, screenHeight, colourDepth, pageCount, windowedMode, defaultRefresh) != 0) {
        endWithoutWindow();
    }
    seedRandom(clockSeconds());
    askDifficulty();
    // The Enter that ended the answer must not also end the start screen.
    waitForRelease();
    game.pointUnit = roundToInt32(100.0 / game.difficulty);
    startLevel(1);
    // Draw into one page while the other is shown.
    setPages(game.workPage, 1 - game.workPage);
    hideMousePointer();
    game.fpsClock = clockSeconds();
}

// Never inlined into the loop below: an engine that compiles wasm in tiers
// gives a function its optimised code only from its next call on, and the
// loop's own function never returns, so the frame's work must be a call.
[[gnu::noinline]] void runFrame() {
    applyFrameRules();
    moveKilotwerps();
    clearScreen();
    drawFrame();
    printFpsLine();
    // The page just drawn is shown; the other becomes the one drawn into.
    game.workPage = 1 - game.workPage;
    setPages(game.workPage, 1 - game.workPage);
    countFrame();
    // Escape counts only here, at the end of a frame.
    if (isKeyDown(escapeScanCode)) endProgram(0);
}

void runGame() {
    startUp();
    for (;;) runFrame();
}
