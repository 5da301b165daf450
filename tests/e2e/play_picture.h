// What a picture of play shows, found by colour: the chow pellets (colour 1),
// the kilotwerps (40), the player's ring (48) and the Peta-blast's rings (40).
#pragma once

#include <vector>

#include "picture.h"

struct Point {
    int x, y;
};

inline constexpr int chowColour = 1;
inline constexpr int twerpColour = 40;
inline constexpr int ringColour = 48;
inline constexpr int chowRadius = 5;
inline constexpr int twerpRadius = 6;
inline constexpr int ringRadius = 10;
inline constexpr int blastRadius = 120;
// Below the head-up display's three text rows only the play is drawn.
inline constexpr int playTop = 24;

// The pixels of a palette colour, from the row `top` down.
std::vector<Point> pixelsOf(const Picture& picture, int colour, int top = playTop);

// The centres of the whole outlines of this radius and colour below the head-up
// display: the 8-connected pieces of that colour exactly 2r + 1 pixels square.
std::vector<Point> wholeCircles(const Picture& picture, int colour, int radius);

// True when the four points at `radius` straight left, right, above and below
// `centre` are in `colour`, counting only those in the window below the head-up
// display (at least two always are for a radius of at most 120).
bool outlineAround(const Picture& picture, Point centre, int radius, int colour);
