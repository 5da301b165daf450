// The icon: a moment of play in the game's colours, the green ring feeding on
// a blue pellet while three red kilotwerps close in, drawn on a page at one
// pixel per icon pixel and read back.
#include "icon_picture.h"

#include "graphics.h"
#include "scripted.h"

namespace {

// The colours the game draws them in (game/rendering.cpp).
constexpr int pelletColour = 1;
constexpr int twerpColour = 40;
constexpr int ringColour = 48;

struct Spot {
    int x, y;
};

// Sizes at one pixel per icon pixel, small enough for three kilotwerps to
// stand clear of the ring.
constexpr int ringRadius = 4;
constexpr int twerpRadius = 2;

constexpr Spot ring = {6, 9};
constexpr Spot twerps[] = {{3, 2}, {13, 4}, {13, 13}};

}  // namespace

std::vector<std::uint8_t> drawIconPicture() {
    scripted::reset();
    clearScreen();
    // The pellet under the ring, filled: an outline would be lost at 16 pixels.
    fillBox(ring.x - 1, ring.y, ring.x + 1, ring.y, pelletColour);
    fillBox(ring.x, ring.y - 1, ring.x, ring.y + 1, pelletColour);
    for (const Spot& twerp : twerps) drawCircle(twerp.x, twerp.y, twerpRadius, twerpColour);
    drawCircle(ring.x, ring.y, ringRadius, ringColour);

    const std::uint8_t* page = scripted::pageData(scripted::workPage());
    std::vector<std::uint8_t> picture;
    for (int y = 0; y < iconPictureSize; ++y) {
        picture.insert(picture.end(), page + y * screenWidth, page + y * screenWidth + iconPictureSize);
    }
    return picture;
}
