// The Peta-blast fired with the left button in a real game.
#include <cstdlib>
#include <thread>

#include "game_run.h"
#include "png_file.h"

namespace {

using PetaBlast = GameRun;

constexpr int chargingColour = 32;
constexpr int blastColour = 40;

bool isCharging(const Picture& s) {
    return s.text(2, 52, 8) == "CHARGING" && s.textColour(2, 52, 8) == paletteRgb(chargingColour);
}

bool barIsFull(const Picture& s) { return s.hasColour(639, 0, 44) && s.hasColour(500, 7, 44); }

// A picture of play for the game's documentation, when one is asked for.
void keepForTheDocs(const Picture& s) {
    if (const char* path = std::getenv("MEGACHOW_SCREENSHOT"); path != nullptr && *path != 0) {
        EXPECT_TRUE(savePng(path, s.pixels(), s.width(), s.height())) << path;
    }
}

// A typed 1.25 is difficulty 12: 500 / 12 gives 41 MegaChow, 100 / 12 a
// pointUnit of 8, so a blast costs 40 and 41 can pay for it. Its recharge
// time is (12 >> 1) - 1 = 5 s, so the gauge is measured and reads READY! at
// the start; its rings last 2.2 / 12 s.
TEST_F(PetaBlast, ClickFiresAtThePointerForItsCostAndStartsTheRecharge) {
    const Picture first = startPlay("1.25");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(first.row(1).substr(0, 23), "MegaChow: 41 out of: 90");

    // Away from the kilotwerps, so that no bite changes MegaChow meanwhile;
    // where the whole of the blast's rings shows, if that is quiet enough.
    QuietSpot spot = quietSpot(first, blastRadius + 10, 3 * ringRadius);
    if (spot.twerpDistance < 60) spot = quietSpot(first, 30, 3 * ringRadius);
    ASSERT_GE(spot.twerpDistance, 40) << "no quiet place in this layout";
    movePointerTo(spot.at);
    ASSERT_TRUE(waitForScreen([&](const Picture& s) {
        return outlineAround(s, spot.at, ringRadius, ringColour) && barIsFull(s) && s.text(1, 1, 12) == "MegaChow: 41";
    }, "before"));

    x.pressButton(1);
    XSync(x.display(), False);
    const auto pressed = std::chrono::steady_clock::now();
    bool released = false;
    const bool rings = waitForScreen([&](const Picture& s) {
        if (!released && std::chrono::steady_clock::now() - pressed >= 100ms) {
            x.releaseButton(1);
            released = true;
        }
        return outlineAround(s, spot.at, blastRadius, blastColour);
    }, "rings", 3000ms);
    x.releaseButton(1);
    EXPECT_TRUE(rings) << "no blast rings around the pointer";

    // 41 - 40 leaves 1, which is low against 90: the line blinks in red.
    EXPECT_TRUE(waitForScreen([](const Picture& s) {
        return s.text(1, 1, 22) == "MegaChow: 1 out of: 90" && s.textColour(1, 1, 22) == paletteRgb(40);
    }, "after"));
    EXPECT_TRUE(waitForScreen([](const Picture& s) { return isCharging(s) && !barIsFull(s); }, "charging"));
}

// A typed 1 is difficulty 10: 50 MegaChow, pointUnit 10, a blast costs 50.
// Paying must leave some, so 50 does not fire; the held button tries again in
// every frame, and fires as soon as a pellet's first feeding (+10) gives 60.
TEST_F(PetaBlast, DoesNotFireWithExactlyItsCostButFiresOnceMegaChowExceedsIt) {
    const Picture first = startPlay("1");
    ASSERT_FALSE(HasFatalFailure());
    const QuietSpot spot = quietSpot(first, 30, 3 * ringRadius);
    const QuietSpot pellet = quietestChow(first);
    ASSERT_GE(pellet.twerpDistance, 0) << "no whole pellet in sight";
    movePointerTo(spot.at);
    ASSERT_TRUE(waitForScreen([&](const Picture& s) { return outlineAround(s, spot.at, ringRadius, ringColour); },
                              "moved"));

    x.pressButton(1);
    // Half a second of frames with the button held: no blast, no cost.
    const auto until = std::chrono::steady_clock::now() + 500ms;
    while (std::chrono::steady_clock::now() < until) {
        const Picture s = look();
        ASSERT_EQ(s.text(1, 1, 12), "MegaChow: 50");
        ASSERT_TRUE(barIsFull(s)) << "the blast fired";
        ASSERT_FALSE(outlineAround(s, spot.at, blastRadius, blastColour));
    }

    movePointerTo(pellet.at);
    const bool fired = waitForScreen([&](const Picture& s) {
        return outlineAround(s, pellet.at, blastRadius, blastColour) && isCharging(s);
    }, "fired", 3000ms);
    x.releaseButton(1);
    ASSERT_TRUE(fired);
    keepForTheDocs(lastSeen);
    // 60 - 50, and what the pellet fed since: a blast's rings last 0.22 s, in
    // which feeding gives at most twice 10 a second.
    const int left = megaChowOf(lastSeen).value_or(-1);
    EXPECT_GE(left, 10);
    EXPECT_LE(left, 15);
}

}  // namespace
