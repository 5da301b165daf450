// Where level 1 lays its kilotwerps and chow out, worked out as the game does
// it: the generator seeded with the machine's steady clock in whole seconds
// when the program started, then two draws for each kilotwerp (drawn again
// while it lies within 80 pixels of the pointer) and two for each pellet.
// The tests cannot know the second the program took, only the seconds it may
// have taken, so they arrange play to suit every layout those give, and then
// tell which one the game has by the pellets it shows.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "picture.h"
#include "play_picture.h"

struct Layout {
    std::uint32_t seed;
    std::vector<Point> twerps;
    std::vector<Point> chow;
};

// The machine's steady clock, in seconds, as the game reads it.
double steadySeconds();

// The seeds of a program started at `startedAfter` and seen running at
// `seenBefore` (steady seconds): every whole second in between, and the ones
// next to them where a reading falls within a few milliseconds of a whole second.
std::vector<std::uint32_t> seedsBetween(double startedAfter, double seenBefore);

// Level 1 of `difficulty` from `seed`, with the pointer over picture pixel `pointer`.
Layout levelOneLayout(std::uint32_t seed, int difficulty, Point pointer);

// The game's distance between two pixels: the square root rounded down. A
// ring of radius r touches a circle of radius s while it is at most r + s.
int pixelDistance(Point a, Point b);

// The nearest kilotwerp of the layout to `p`, as placed; a large number if none.
int nearestTwerp(const Layout& layout, Point p);

// The layout among `layouts` whose pellets are the whole pellets the
// picture shows (at least three of them); none if no layout or more than one fits.
std::optional<Layout> layoutShown(const std::vector<Layout>& layouts, const Picture& picture);

// How far a kilotwerp of level 1 of this difficulty may have gone `seconds`
// after play began, at most: its speed 5d + 10 pixels a second, by up to 1.24
// on each axis, and up to half a pixel more on each axis for a step's
// rounding, which is at least a pixel's worth of time. Twice the speed bounds it.
double twerpReach(int difficulty, double seconds);
