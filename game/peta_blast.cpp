// The Peta-blast: cost, centre, throw and freeze.
#include "peta_blast.h"

#include <cmath>

#include "game_state.h"
#include "geometry.h"
#include "graphics.h"
#include "numerics.h"
#include "services.h"

namespace {

constexpr std::int32_t costFactor = 5;
constexpr double throwDistance = 110.0;
constexpr double freezeNumerator = 23.0;
constexpr double shortestFreeze = 0.5;

// One wrap is enough: a kilotwerp on the window thrown 110 pixels lands less
// than one window size off it, and comes back in at the opposite edge.
std::int32_t wrapOnce(std::int32_t value, std::int32_t size) {
    if (value < 0) return value + size;
    if (value > size - 1) return value - size;
    return value;
}

void throwKilotwerp(Kilotwerp& twerp) {
    // Along the whole-degree heading from the centre through the kilotwerp.
    const double angle = headingDegrees(game.blastX, game.blastY, twerp.x, twerp.y) * radiansPerDegree;
    twerp.x = wrapOnce(roundToInt32(twerp.x + throwDistance * std::cos(angle)), screenWidth);
    twerp.y = wrapOnce(roundToInt32(twerp.y + throwDistance * std::sin(angle)), screenHeight);

    // A lastMoveTime in the future keeps it from stepping; the freeze shrinks
    // with the difficulty down to a floor.
    double freeze = freezeNumerator / game.difficulty;
    if (freeze < shortestFreeze) freeze = shortestFreeze;
    twerp.lastMoveTime = clockSeconds() + freeze;
}

}  // namespace

void firePetaBlast() {
    // Strictly more than the cost, so a blast never leaves the player at 0.
    const std::int32_t cost = wrapMul(costFactor, game.pointUnit);
    if (!(game.megaChow > cost)) return;
    game.megaChow = wrapSub(game.megaChow, cost);

    // Centred where the pointer is now, not where it was when the frame began.
    const MouseReading pointer = readMouse();
    game.blastX = pointer.x;
    game.blastY = pointer.y;

    for (std::int32_t i = 0; i < game.twerpCount; ++i) {
        Kilotwerp& twerp = game.twerps[i];
        if (inContact(twerp.x, twerp.y, twerpRadius, game.blastX, game.blastY, blastRadius)) throwKilotwerp(twerp);
    }
    game.lastBlastTime = clockSeconds();
}
