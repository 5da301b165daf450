// Moving the kilotwerps: who is due, what each one hunts, how far it goes.
// A kilotwerp that steps draws its random numbers in a fixed order: the chase
// chance, the heading when it wanders, then the two axis factors.
#include "kilotwerp_movement.h"

#include <cmath>

#include "game_state.h"
#include "geometry.h"
#include "graphics.h"
#include "numerics.h"
#include "services.h"

namespace {

constexpr std::int32_t sureChaseDistance = 150;
constexpr std::int32_t farthestDistance = 2000;  // more than any distance on the window

// The pellet nearest the player; of equal ones the lowest index. -1 when
// there are no pellets, which a set-up level never has.
struct NearestChow {
    std::int32_t index;
    std::int32_t distance;
};

NearestChow nearestChowTo(std::int32_t px, std::int32_t py) {
    NearestChow best{-1, farthestDistance};
    for (std::int32_t i = 0; i < game.chowCount; ++i) {
        const std::int32_t distance = pointDistance(px, py, game.chow[i].x, game.chow[i].y);
        if (distance < best.distance) best = {i, distance};
    }
    return best;
}

// Near the player it always hunts; farther away only by chance, the less
// often the farther it is. The chance is drawn either way.
bool choosesToChase(std::int32_t distance) {
    const double chance = randomUnit();
    return distance < sureChaseDistance || std::floor(chance * (distance / 25 + 10)) == 0;
}

// The player's pellet when the kilotwerp is farther from it than the player
// is; otherwise the player.
std::int32_t chaseHeading(const Kilotwerp& twerp, std::int32_t tx, std::int32_t ty, NearestChow best) {
    if (best.index >= 0) {
        const ChowPellet& pellet = game.chow[best.index];
        if (pointDistance(pellet.x, pellet.y, twerp.x, twerp.y) > best.distance) {
            tx = pellet.x;
            ty = pellet.y;
        }
    }
    return headingDegrees(twerp.x, twerp.y, tx, ty);
}

// Each axis gets its own random factor from 0.75 to 1.24.
double axisStep(double direction, double elapsed) {
    const double factor = std::floor(randomUnit() * 50) + 75;
    return direction * game.twerpSpeed * elapsed * factor / 100;
}

std::int32_t clampTo(std::int32_t value, std::int32_t largest) {
    if (value < 0) return 0;
    if (value > largest) return largest;
    return value;
}

void stepKilotwerp(Kilotwerp& twerp, NearestChow best) {
    const MouseReading pointer = readMouse();
    const std::int32_t distance = pointDistance(twerp.x, twerp.y, pointer.x, pointer.y);
    const std::int32_t heading = choosesToChase(distance) ? chaseHeading(twerp, pointer.x, pointer.y, best)
                                                          : floorToInt32(randomUnit() * 360);

    // After a long frame the step covers one second's worth, no more.
    double elapsed = clockSeconds() - twerp.lastMoveTime;
    if (elapsed > 1) elapsed = 1;

    const double angle = heading * radiansPerDegree;
    const std::int32_t x = roundToInt32(twerp.x + axisStep(std::cos(angle), elapsed));
    const std::int32_t y = roundToInt32(twerp.y + axisStep(std::sin(angle), elapsed));
    // The window's edges stop it; unlike a blast's throw, nothing wraps.
    twerp.x = clampTo(x, screenWidth - 1);
    twerp.y = clampTo(y, screenHeight - 1);
    twerp.lastMoveTime = clockSeconds();
}

}  // namespace

void moveKilotwerps() {
    const MouseReading player = readMouse();
    const NearestChow best = nearestChowTo(player.x, player.y);

    for (std::int32_t i = 0; i < game.twerpCount; ++i) {
        Kilotwerp& twerp = game.twerps[i];
        // Due once a whole pixel's worth of time has passed; a frozen one,
        // timed from the future, is never due and draws nothing.
        if ((clockSeconds() - twerp.lastMoveTime) * game.twerpSpeed < 1) continue;
        stepKilotwerp(twerp, best);
    }
}
