// The rules of one frame, in the order they apply, and the game-over screen.
// Every "now" is its own clock reading: each test, credit and stored time.
#include "frame_rules.h"

#include "game_state.h"
#include "geometry.h"
#include "graphics.h"
#include "level_flow.h"
#include "numerics.h"
#include "peta_blast.h"
#include "services.h"

namespace {

constexpr int leftButton = 1;

// Lying on several pellets feeds no faster than lying on one: the feeding
// time is shared, so a second pellet in the same frame sees no time passed.
void feedOnChow(std::int32_t mouseX, std::int32_t mouseY) {
    for (std::int32_t i = 0; i < game.chowCount; ++i) {
        const ChowPellet& pellet = game.chow[i];
        if (!inContact(mouseX, mouseY, ringRadius, pellet.x, pellet.y, chowRadius)) continue;
        if (clockSeconds() - game.lastFeedTime >= 1.0) {
            game.megaChow = wrapAdd(game.megaChow, game.pointUnit);
            game.lastFeedTime = clockSeconds();
        } else if ((clockSeconds() - game.lastFeedTime) * game.pointUnit >= 0.5) {
            // The rounding remainder is dropped, not carried over.
            game.megaChow = roundToInt32(game.megaChow + (clockSeconds() - game.lastFeedTime) * game.pointUnit);
            game.lastFeedTime = clockSeconds();
        }
    }
}

// Each kilotwerp bites on its own clock; both bite thresholds are strict.
void takeBites(std::int32_t mouseX, std::int32_t mouseY) {
    const std::int32_t biteRate = wrapMul(2, game.pointUnit);
    for (std::int32_t i = 0; i < game.twerpCount; ++i) {
        Kilotwerp& twerp = game.twerps[i];
        if (!inContact(mouseX, mouseY, ringRadius, twerp.x, twerp.y, twerpRadius)) continue;
        if (clockSeconds() - twerp.lastBiteTime > 1.0) {
            game.megaChow = wrapSub(game.megaChow, biteRate);
            twerp.lastBiteTime = clockSeconds();
        } else if ((clockSeconds() - twerp.lastBiteTime) * game.pointUnit * 2.0 > 0.5) {
            game.megaChow = roundToInt32(game.megaChow - (clockSeconds() - twerp.lastBiteTime) * biteRate);
            twerp.lastBiteTime = clockSeconds();
        }
    }
}

}  // namespace

void applyFrameRules() {
    // One pointer reading serves every contact test of the frame. An off-window
    // reading has all bits set, so the x test keeps it from firing.
    const MouseReading pointer = readMouse();
    const std::int32_t mouseX = pointer.x;
    const std::int32_t mouseY = pointer.y;
    game.blastRequested = ((pointer.buttons & leftButton) != 0 && mouseX != -1) ? -1 : 0;

    feedOnChow(mouseX, mouseY);

    // The rest of the frame goes on with the new level's data.
    if (game.megaChow >= game.levelTarget) startLevel(static_cast<std::int32_t>(game.level + 1u));

    if (game.blastRequested != 0 && clockSeconds() - game.lastBlastTime >= blastRechargeTime(game.difficulty)) {
        firePetaBlast();
    }

    takeBites(mouseX, mouseY);

    if (game.megaChow <= 0) showGameOver();
}

void showGameOver() {
    // Drawn where it is seen, in the text colour the last frame left.
    setPages(0, 0);
    clearScreen();
    printText("YOU HAVE FAILED TO SURVIVE. YOUR CARCASS IS NOW DINNER FOR THE KILOTWERPS.", true);
    // Only a key ends it; the mouse is not looked at.
    for (;;) {
        if (isAnyKeyHeld()) endProgram(0);
    }
}
