// Drawing one frame, back to front. Every value that depends on the time takes
// its own clock reading where it is worked out.
#include "rendering.h"

#include <cmath>
#include <cstdint>
#include <string_view>

#include "game_state.h"
#include "geometry.h"
#include "graphics.h"
#include "numerics.h"
#include "peta_blast.h"
#include "services.h"

namespace {

// Palette colours.
constexpr int chowColour = 1;
constexpr int frozenColour = 4;
constexpr int hudColour = 7;
constexpr int chargingColour = 32;
constexpr int redColour = 40;
constexpr int readyBarColour = 44;
constexpr int ringColour = 48;

// The gauge value from which the blast counts as ready.
constexpr std::int32_t readyGauge = 31;
// The gauge value used when there is no recharge time to measure against.
constexpr std::int32_t emptyGauge = 16;

// A blinking item shows while floor(value) is odd. Kept in reals so that no
// clock value has to fit an integer.
bool isFloorOdd(double value) { return std::fmod(std::floor(value), 2.0) != 0; }

double sinceLastBlast() { return clockSeconds() - game.lastBlastTime; }

void drawChow() {
    for (std::int32_t i = 0; i < game.chowCount; ++i) drawCircle(game.chow[i].x, game.chow[i].y, chowRadius, chowColour);
}

// A frozen kilotwerp (timed from now or later) blinks at ten counts a second.
void drawKilotwerps() {
    for (std::int32_t i = 0; i < game.twerpCount; ++i) {
        const Kilotwerp& twerp = game.twerps[i];
        if (twerp.lastMoveTime < clockSeconds()) {
            drawCircle(twerp.x, twerp.y, twerpRadius, redColour);
        } else if (isFloorOdd(10 * clockSeconds())) {
            drawCircle(twerp.x, twerp.y, twerpRadius, frozenColour);
        }
    }
}

// For 2.2 / difficulty seconds after a blast its rings shrink away from the
// centre outwards: only radii from L up to 120 are drawn.
void drawBlastRings() {
    if (!(sinceLastBlast() < 2.2 / game.difficulty)) return;
    const double ringTime = 22.0 / game.difficulty;
    // A negative radius would draw nothing, so the rings stop at radius 0.
    std::int32_t smallest = roundToInt32(1200 * (sinceLastBlast() / ringTime));
    if (smallest < 0) smallest = 0;
    for (std::int32_t r = blastRadius; r >= smallest; r -= 10) {
        drawCircle(game.blastX, game.blastY, r, roundToInt32(4 * (sinceLastBlast() / ringTime) + 40));
    }
}

void drawPlayer() {
    const MouseReading pointer = readMouse();
    drawCircle(pointer.x, pointer.y, ringRadius, ringColour);
}

// Which of the four labels shows, from the count of fifths of a second; each
// comparison looks at the clock afresh.
double labelCount() {
    const double count = std::fmod(std::floor(5 * clockSeconds()), 8.0);
    return count < 0 ? count + 8 : count;
}

std::string_view chargingLabel() {
    if (labelCount() < 2) return "CHARGING...";
    if (labelCount() < 4) return "CHARGING   ";
    if (labelCount() < 6) return "CHARGING.";
    return "CHARGING.. ";
}

// The charge state and its gauge. With a recharge time of 0 or less (a
// difficulty below 4) there is nothing to measure: the state stays charging,
// the gauge value is 16 and no bar is drawn.
void drawCharge() {
    const double recharge = blastRechargeTime(game.difficulty);
    std::int32_t gauge = emptyGauge;
    if (recharge > 0) gauge = roundToInt32(sinceLastBlast() / recharge * 15 + 16);

    if (gauge >= readyGauge) {
        gauge = readyBarColour;
        setTextColour(redColour);
        if (isFloorOdd(clockSeconds())) {
            setTextCursor(2, 54);
            printText("READY!", true);
        }
    } else {
        setTextCursor(2, 52);
        setTextColour(chargingColour);
        printText(chargingLabel(), true);
    }
    setTextColour(hudColour);

    // The bar's right edge is a real value: it grows smoothly and is clipped
    // by the window once the blast is charged.
    if (recharge > 0) fillBox(500, 0, 500 + 140 * sinceLastBlast() / recharge, 7, gauge);
}

// MegaChow is low at a tenth of the target or less (exactly a tenth included);
// worked out in 64 bits as the exact ratio, so any sign of target is handled.
bool isMegaChowLow() {
    const std::int64_t tenfold = 10 * static_cast<std::int64_t>(game.megaChow);
    if (game.levelTarget > 0) return tenfold <= game.levelTarget;
    if (game.levelTarget < 0) return tenfold >= game.levelTarget;
    return game.megaChow < 0;  // over a zero target only a negative ratio is low
}

void printMegaChowLine() {
    printText("MegaChow:", false);
    printInteger(game.megaChow, false);
    printText(" out of:", false);
    printInteger(game.levelTarget, true);
}

// Low MegaChow shows red, blinking at two counts a second. The colour is set
// either way and stays for the texts printed after the frame.
void drawMegaChow() {
    setTextCursor(1, 1);
    if (!isMegaChowLow()) {
        setTextColour(hudColour);
        printMegaChowLine();
    } else {
        setTextColour(redColour);
        if (isFloorOdd(2 * clockSeconds())) printMegaChowLine();
    }
}

}  // namespace

void drawFrame() {
    drawChow();
    drawKilotwerps();
    drawBlastRings();
    drawPlayer();
    // The label takes the colour left from the last frame.
    setTextCursor(1, 52);
    printText("Peta-blast", true);
    drawCharge();
    drawMegaChow();
}
