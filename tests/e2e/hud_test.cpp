// Play as the player sees it: the MegaChow line, the Peta-blast label and its
// charge state, the FPS line, the ring at the pointer, pellets and kilotwerps.
#include "game_run.h"

namespace {

class Play : public GameRun {
protected:
    // The MegaChow line of the first picture of play: `start` out of `target`,
    // in grey. The ring lies clear of chow, so nothing feeds it; while no
    // kilotwerp can have reached it the start shows exactly. A first picture
    // later than that (a busy machine) may show bites, which only take away:
    // the number shown is then at most the start, and the line grey while it
    // is more than a tenth of the target, red otherwise.
    void expectStartLine(const Picture& first, double seenAfter, int start, int target) {
        const std::string line = "MegaChow: " + std::to_string(start) + " out of: " + std::to_string(target);
        const int length = static_cast<int>(line.size());
        if (seenAfter < biteFreeSeconds(pointerAt)) {
            EXPECT_EQ(first.row(1).substr(0, line.size()), line);
            EXPECT_EQ(first.textColour(1, 1, length), paletteRgb(7));
            return;
        }
        // A low line blinks: a picture that shows it.
        ASSERT_TRUE(waitForScreen([](const Picture& s) { return megaChowOf(s).has_value(); }, "line"))
            << "no MegaChow line " << seenAfter << " s and more into play";
        const Picture s = lastSeen;
        const int shown = *megaChowOf(s);
        EXPECT_LE(shown, start) << "fed with the ring clear of chow";
        const std::string tail = " out of: " + std::to_string(target);
        EXPECT_NE(s.row(1).find(tail), std::string::npos) << s.row(1);
        EXPECT_EQ(s.textColour(1, 1, 9), paletteRgb(10 * shown > target ? 7 : 40));
    }
};

// A typed 1 is difficulty 10: 500 / 10 = 50 MegaChow to start, and a target
// of 5 x 10 + 2.5 x 10 = 75 for level 1.
TEST_F(Play, MegaChowLineShowsTheStartAndTheTargetInGrey) {
    const Picture first = startQuietPlay("1", 10);
    const double seenAfter = playSeconds();
    ASSERT_FALSE(HasFailure());
    expectStartLine(first, seenAfter, 50, 75);
    EXPECT_EQ(first.text(1, 52, 10), "Peta-blast");
}

// A typed 2 is difficulty 20: 25 to start, target 100 + 50.
TEST_F(Play, AnotherDifficultyGivesAnotherStartAndTarget) {
    const Picture first = startQuietPlay("2", 20);
    const double seenAfter = playSeconds();
    ASSERT_FALSE(HasFailure());
    expectStartLine(first, seenAfter, 25, 150);
}

// A game starts with the blast charged: "READY!" in red under the label,
// shown and hidden a second each, and the gauge full in yellow from x = 500.
TEST_F(Play, PetaBlastIsReadyWithABlinkingLabelAndAFullYellowBar) {
    startPlay(steadyGame);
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
    const Picture first = startPlay(steadyGame);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(first.text(3, 1, 6), "FPS: 0");
    EXPECT_TRUE(waitForScreen([](const Picture& s) { return fpsOf(s).value_or(0) > 0; }, "fps"));
    const Picture s = lastSeen;
    EXPECT_EQ(s.text(3, 1, 5), "FPS: ");
    // Red, as the low MegaChow line left the text colour.
    EXPECT_EQ(s.textColour(3, 1, 5), paletteRgb(40));
}

TEST_F(Play, GreenRingFollowsThePointer) {
    startPlay(steadyGame);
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

// Difficulty 10 places ten pellets and ten kilotwerps. The ring clear of
// chow, no feeding can finish the level before the first picture.
TEST_F(Play, PelletsAreDarkBlueAndKilotwerpsRed) {
    const Picture first = startQuietPlay("1", 10);
    ASSERT_FALSE(HasFailure());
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
