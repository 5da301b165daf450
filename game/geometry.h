// Distances, contact and directions between whole-pixel window points. Angles
// are whole degrees from +x towards +y, so 90 points down the screen.
#pragma once

#include <cstdint>

// Not the exact pi/180 but this rounded decimal, slightly larger; headings are
// turned into degrees and back with the same value.
inline constexpr double radiansPerDegree = 0.01745329252;

// The radii of the game's discs in their contact tests.
inline constexpr std::int32_t ringRadius = 10;
inline constexpr std::int32_t chowRadius = 5;
inline constexpr std::int32_t twerpRadius = 6;
inline constexpr std::int32_t blastRadius = 120;

// How far apart two points are, in whole pixels rounded down.
std::int32_t pointDistance(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);

// Whether the disc of radius rA at (xA, yA) touches the disc of radius rB at (xB, yB).
bool inContact(std::int32_t xA, std::int32_t yA, std::int32_t rA, std::int32_t xB, std::int32_t yB, std::int32_t rB);

// The direction from point 1 towards point 2 in whole degrees, 0 to 360 (a
// direction along +x gives 360). Two equal points give 0.
std::int32_t headingDegrees(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
