// The game's icon as a small picture of palette colours, drawn with the
// game's own page and drawing code on the scripted back end.
#pragma once

#include <cstdint>
#include <vector>

// The picture's width and height in pixels; every icon size is a whole
// multiple of it.
inline constexpr int iconPictureSize = 16;

// Called by the icon build step: the ring on a pellet among three kilotwerps,
// iconPictureSize squared palette indices, row by row.
std::vector<std::uint8_t> drawIconPicture();
