// Starting levels: the screens, the wait for the player, the level's numbers
// and the placing of kilotwerps and chow.
#include "level_flow.h"

#include <algorithm>

#include "game_state.h"
#include "geometry.h"
#include "graphics.h"
#include "numerics.h"
#include "services.h"

namespace {

constexpr std::int32_t placingDistance = 80;

// The screen of level n; the start screen also gives the starting MegaChow.
void showLevelScreen(std::int32_t n) {
    // Drawn straight onto the shown page, in whatever text colour is in force.
    setPages(0, 0);
    clearScreen();
    if (n == 1) {
        printText("Press Any Key To Start Game! (or any mouse button ;) )", true);
        game.megaChow = floorToInt32(500.0 / game.difficulty);
    } else {
        printText("Level", false);
        printInteger(wrapSub(n, 1), false);
        printText(" Finished!", true);
        printText("Press Any Key To Continue to Level (or any mouse button ;) )", false);
        printInteger(n, true);
    }
}

// One look at each of the three ways out per pass. Typed keys are drained one
// per pass and only the close request counts; the others are dropped.
void waitForPlayer() {
    for (;;) {
        if (isAnyKeyHeld()) return;
        if (readMouse().buttons > 0) return;
        if (readKeyCode().text() == closeRequestText) return;
    }
}

// The level's numbers, in 32-bit wrapping arithmetic with the level unsigned.
void setLevelNumbers() {
    const auto level = static_cast<std::int32_t>(game.level);
    game.twerpCount = std::min(wrapMul(game.difficulty, level), twerpCapacity);
    game.twerpSpeed = wrapAdd(wrapMul(game.difficulty, 5), wrapMul(level, 10));
    // One pellet fewer every fifth level, but never none.
    game.chowCount = std::max(10 - static_cast<std::int32_t>(game.level / 5u), 1);
    // The target grows by 5 per unit of difficulty and 2.5 per unit per level;
    // summed with the wide significand, every term is exact. A total that
    // leaves the 32-bit range saturates at its end.
    const WideReal sum = (static_cast<WideReal>(game.levelTarget) + wrapMul(5, game.difficulty)) +
                         static_cast<WideReal>(game.level) * game.difficulty * 2.5L;
    game.levelTarget = roundToInt32(sum);
}

}  // namespace

bool isAnyKeyHeld() {
    for (int code = 0; code < scanCodeCount; ++code) {
        if (isKeyDown(code)) return true;
    }
    return false;
}

void waitForRelease() {
    for (;;) {
        // Both are looked at in every pass, even when a key is already held.
        bool held = isAnyKeyHeld();
        if (readMouse().buttons > 0) held = true;
        if (!held) return;
    }
}

void startLevel(std::int32_t n) {
    showLevelScreen(n);
    waitForPlayer();
    waitForRelease();
    game.level = static_cast<std::uint32_t>(n);
    setLevelNumbers();
    // All kilotwerps before all pellets, so a seed fixes the whole layout.
    placeKilotwerps(game.twerpCount);
    placeChow(game.chowCount);
}

void placeKilotwerps(std::int32_t count) {
    const std::int32_t last = std::min(count, twerpCapacity);  // never past the array
    for (std::int32_t i = 0; i < last; ++i) {
        Kilotwerp& twerp = game.twerps[i];
        // Retried until the new kilotwerp is not on top of the player.
        for (;;) {
            twerp.x = floorToInt32(randomUnit() * screenWidth);
            twerp.y = floorToInt32(randomUnit() * screenHeight);
            twerp.lastMoveTime = clockSeconds();
            const MouseReading pointer = readMouse();
            if (pointDistance(pointer.x, pointer.y, twerp.x, twerp.y) >= placingDistance) break;
        }
    }
}

void placeChow(std::int32_t count) {
    const std::int32_t last = std::min(count, chowCapacity);  // never past the array
    for (std::int32_t i = 0; i < last; ++i) {
        game.chow[i].x = floorToInt32(randomUnit() * screenWidth);
        game.chow[i].y = floorToInt32(randomUnit() * screenHeight);
    }
}
