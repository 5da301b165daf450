// The Peta-blast fired with the left button in a real game.
#include <cstdlib>
#include <string>

#include "game_run.h"
#include "png_file.h"

namespace {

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

class PetaBlast : public GameRun {
protected:
    // Until a kilotwerp could have come to the ring, nothing bites it; the
    // ring put clear of chow never feeds. So MegaChow is the start's until then.
    std::string biteFreeNote(Point ring) const {
        return "; " + std::to_string(playSeconds()) + " s into play, bites possible after " +
               std::to_string(biteFreeSeconds(ring)) + " s";
    }
};

// A typed 1.25 is difficulty 12: 500 / 12 gives 41 MegaChow, 100 / 12 a
// pointUnit of 8, so a blast costs 40 and 41 can pay for it. Its recharge
// time is (12 >> 1) - 1 = 5 s, so the gauge is measured and reads READY! at
// the start; its rings last 2.2 / 12 s. The ring is where the whole of them
// shows, with nothing to feed on; the button goes down in the first picture
// of play, before any kilotwerp can have come to bite.
TEST_F(PetaBlast, ClickFiresAtThePointerForItsCostAndStartsTheRecharge) {
    const Picture first = startQuietPlay("1.25", 12, blastRadius + 10);
    ASSERT_FALSE(HasFailure());
    const Point spot = pointerAt;
    ASSERT_EQ(first.row(1).substr(0, 23), "MegaChow: 41 out of: 90") << biteFreeNote(spot);
    ASSERT_TRUE(outlineAround(first, spot, ringRadius, ringColour) && barIsFull(first));

    x.pressButton(1);
    XSync(x.display(), False);
    const auto pressed = std::chrono::steady_clock::now();
    bool released = false;
    const bool rings = waitForScreen([&](const Picture& s) {
        if (!released && std::chrono::steady_clock::now() - pressed >= 100ms) {
            x.releaseButton(1);
            released = true;
        }
        return outlineAround(s, spot, blastRadius, blastColour);
    }, "rings", 3000ms);
    x.releaseButton(1);
    EXPECT_TRUE(rings) << "no blast rings around the pointer" << biteFreeNote(spot);

    // 41 - 40 leaves 1, which is low against 90: the line blinks in red.
    // The blast threw every kilotwerp near the ring away and froze it.
    EXPECT_TRUE(waitForScreen([](const Picture& s) {
        return s.text(1, 1, 22) == "MegaChow: 1 out of: 90" && s.textColour(1, 1, 22) == paletteRgb(40);
    }, "after"));
    EXPECT_TRUE(waitForScreen([](const Picture& s) { return isCharging(s) && !barIsFull(s); }, "charging"));
}

// A typed 1 is difficulty 10: 50 MegaChow, pointUnit 10, a blast costs 50.
// Paying must leave some, so 50 does not fire; the held button tries again in
// every frame, and fires as soon as a pellet's first feeding (+10) gives 60.
// The ring waits clear of chow, before any kilotwerp can have come; on the
// pellet the feeding and the blast come before any bite of that frame, and
// the blast throws every kilotwerp near it away.
TEST_F(PetaBlast, DoesNotFireWithExactlyItsCostButFiresOnceMegaChowExceedsIt) {
    const Picture first = startQuietPlay("1", 10);
    ASSERT_FALSE(HasFailure());
    const Point spot = pointerAt;
    const std::optional<Point> pellet = quietestPellet(first);
    ASSERT_TRUE(pellet.has_value()) << "no whole pellet in sight";

    x.pressButton(1);
    XSync(x.display(), False);
    // Frames that read the button held: no blast, no cost.
    ASSERT_TRUE(inputTakenIn("held"));
    const Picture held = lastSeen;
    EXPECT_EQ(held.text(1, 1, 12), "MegaChow: 50") << biteFreeNote(spot);
    EXPECT_TRUE(barIsFull(held)) << "the blast fired";
    EXPECT_FALSE(outlineAround(held, spot, blastRadius, blastColour));

    movePointerTo(*pellet);
    const bool fired = waitForScreen([&](const Picture& s) {
        return outlineAround(s, *pellet, blastRadius, blastColour) && isCharging(s);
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

// A tap of no length (a touchpad's, or xdotool's click: down and up in one
// batch of input) fires the blast wherever in a frame it comes. At the
// steady game's difficulty of 200 a blast costs nothing and recharges in
// 99 s, so a game shows READY! until its first blast and CHARGING after it
// for longer than any test looks: one tap a game, each in a game of its own.
TEST_F(PetaBlast, EveryTapOfNoLengthInPlayFiresTheBlast) {
    constexpr int games = 20;
    int fired = 0;
    for (int i = 0; i < games; ++i) {
        SCOPED_TRACE("game " + std::to_string(i + 1));
        if (i > 0) launch();
        ASSERT_FALSE(HasFatalFailure());
        startPlay(steadyGame);
        ASSERT_FALSE(HasFailure());
        ASSERT_TRUE(waitForScreen([](const Picture& s) { return barIsFull(s) && !isCharging(s); }, "charged"));
        x.pressButton(1);
        x.releaseButton(1);
        XSync(x.display(), False);
        if (waitForScreen(isCharging, "charging after the tap " + std::to_string(i + 1))) ++fired;
    }
    EXPECT_EQ(fired, games) << "taps that fired no blast";
}

}  // namespace
