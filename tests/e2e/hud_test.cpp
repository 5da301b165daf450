// Play as the player sees it: the MegaChow line, the Peta-blast label and its
// charge state, the FPS line, the ring at the pointer, pellets and kilotwerps.
#include "game_run.h"

namespace {

using Play = GameRun;

// A typed 1 is difficulty 10: 500 / 10 = 50 MegaChow to start, and a target
// of 5 x 10 + 2.5 x 10 = 75 for level 1.
TEST_F(Play, MegaChowLineShowsTheStartAndTheTargetInGrey) {
    const Picture first = startPlay("1");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(first.row(1).substr(0, 23), "MegaChow: 50 out of: 75");
    EXPECT_EQ(first.textColour(1, 1, 23), paletteRgb(7));
    EXPECT_EQ(first.text(1, 52, 10), "Peta-blast");
}

// A typed 2 is difficulty 20: 25 to start, target 100 + 50.
TEST_F(Play, AnotherDifficultyGivesAnotherStartAndTarget) {
    const Picture first = startPlay("2");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(first.row(1).substr(0, 24), "MegaChow: 25 out of: 150");
    EXPECT_EQ(first.textColour(1, 1, 24), paletteRgb(7));
}

// A game starts with the blast charged: "READY!" in red under the label,
// shown and hidden a second each, and the gauge full in yellow from x = 500.
TEST_F(Play, PetaBlastIsReadyWithABlinkingLabelAndAFullYellowBar) {
    startPlay(steadyGame, false);
    ASSERT_FALSE(HasFatalFailure());
    bool shown = false;
    bool hidden = false;
    EXPECT_TRUE(waitForScreen([&](const Picture& s) {
        const bool ready = s.text(2, 54, 6) == "READY!" && s.textColour(2, 54, 6) == paletteRgb(40);
        shown = shown || ready;
        // Hidden, the cells show whatever play is drawn there.
        hidden = hidden || s.text(2, 54, 6) != "READY!";
        return shown && hidden;
    }, "ready-blinks", 3000ms)) << "READY! shown: " << shown << ", hidden: " << hidden;

    const Picture s = look();
    EXPECT_EQ(s.text(1, 52, 10), "Peta-blast");
    // In the colour that the low MegaChow line of the frame before left.
    EXPECT_EQ(s.textColour(1, 52, 10), paletteRgb(40));
    int yellow = 0;
    for (int y = 0; y <= 7; ++y) {
        for (int x = 500; x < 640; ++x) yellow += s.hasColour(x, y, 44);
        EXPECT_FALSE(s.hasColour(499, y, 44)) << "the bar starts at x = 500";
        EXPECT_FALSE(s.hasColour(500, y + 8, 44)) << "the bar is eight pixels high";
    }
    EXPECT_EQ(yellow, 140 * 8);
}

TEST_F(Play, FpsLineCountsFramesAfterTheFirstSecond) {
    const Picture first = startPlay(steadyGame, false);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(first.text(3, 1, 6), "FPS: 0");
    EXPECT_TRUE(waitForScreen([](const Picture& s) { return fpsOf(s).value_or(0) > 0; }, "fps"));
    const Picture s = lastSeen;
    EXPECT_EQ(s.text(3, 1, 5), "FPS: ");
    // Red, as the low MegaChow line left the text colour.
    EXPECT_EQ(s.textColour(3, 1, 5), paletteRgb(40));
}

TEST_F(Play, GreenRingFollowsThePointer) {
    startPlay(steadyGame, false);
    ASSERT_FALSE(HasFatalFailure());
    for (const Point at : {Point{200, 300}, Point{450, 120}}) {
        movePointerTo(at);
        EXPECT_TRUE(waitForScreen([&](const Picture& s) { return outlineAround(s, at, ringRadius, ringColour); },
                                  "ring"))
            << at.x << ", " << at.y;
        const Picture s = lastSeen;
        EXPECT_FALSE(s.hasColour(at.x, at.y, ringColour));
        EXPECT_FALSE(s.hasColour(at.x + ringRadius + 2, at.y, ringColour));
        EXPECT_FALSE(s.hasColour(at.x, at.y - ringRadius + 2, ringColour));
    }
}

// Difficulty 10 places ten pellets and ten kilotwerps.
TEST_F(Play, PelletsAreDarkBlueAndKilotwerpsRed) {
    const Picture first = startPlay("1");
    ASSERT_FALSE(HasFatalFailure());
    const auto pellets = wholeCircles(first, chowColour, chowRadius);
    const auto twerps = wholeCircles(first, twerpColour, twerpRadius);
    EXPECT_GE(pellets.size(), 1u);
    EXPECT_LE(pellets.size(), 10u);
    EXPECT_GE(twerps.size(), 1u);
    EXPECT_LE(twerps.size(), 10u);
    // Outlines: hollow.
    for (const Point& p : pellets) EXPECT_FALSE(first.hasColour(p.x, p.y, chowColour));
    for (const Point& p : twerps) EXPECT_FALSE(first.hasColour(p.x, p.y, twerpColour));
}

}  // namespace
