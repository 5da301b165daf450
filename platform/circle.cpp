// Circle outlines on the work page.
//
// The game draws up to 500 small circles a frame, so those have a fast path:
// for each radius below 16 the outline is worked out once as rows of byte
// masks, and each row of a circle is drawn as one or two 16-byte blends into
// the page. Larger circles, and small ones that reach the page's edge, are
// plotted pixel by pixel with clipping.
#include <array>
#include <cstring>

#include "platform_state.h"

namespace {

// Midpoint circle: the points (dx, dy) of one octant, from (r, 0) until dx
// meets dy; the other seven octants are their mirror images.
template <typename Visit>
constexpr void forEachOctantPoint(int radius, Visit visit) {
    int dx = radius;
    int dy = 0;
    int error = 1 - radius;
    while (dx >= dy) {
        visit(dx, dy);
        ++dy;
        if (error < 0) {
            error += 2 * dy + 1;
        } else {
            --dx;
            error += 2 * (dy - dx) + 1;
        }
    }
}

constexpr int smallRadiusLimit = 16;
constexpr int chunk = 16;

// The rows of one small outline. Radii up to 7 fit one chunk starting 8 pixels
// left of the centre; larger ones take two, starting 16 pixels left of it.
struct SmallOutline {
    int chunks;
    int left;  // offset of the first chunk from the centre
    std::uint8_t masks[2 * smallRadiusLimit - 1][2 * chunk];  // 0xFF where the outline lies
};

constexpr SmallOutline buildOutline(int radius) {
    SmallOutline outline{};
    outline.chunks = radius < 8 ? 1 : 2;
    outline.left = radius < 8 ? -8 : -16;
    auto mark = [&](int dx, int dy) { outline.masks[radius + dy][dx - outline.left] = 0xFF; };
    forEachOctantPoint(radius, [&](int dx, int dy) {
        mark(dx, dy), mark(-dx, dy), mark(dx, -dy), mark(-dx, -dy);
        mark(dy, dx), mark(-dy, dx), mark(dy, -dx), mark(-dy, -dx);
    });
    return outline;
}

constexpr auto buildOutlines() {
    std::array<SmallOutline, smallRadiusLimit> outlines{};
    for (int r = 0; r < smallRadiusLimit; ++r) outlines[r] = buildOutline(r);
    return outlines;
}

constexpr std::array<SmallOutline, smallRadiusLimit> smallOutlines = buildOutlines();

using Chunk = std::uint8_t __attribute__((vector_size(chunk)));

// One row: the page's bytes kept where the mask is clear, the colour where it is set.
void blendRow(std::uint8_t* row, const std::uint8_t* masks, int chunks, Chunk colour) {
    for (int i = 0; i < chunks; ++i) {
        Chunk page;
        Chunk mask;
        std::memcpy(&page, row + i * chunk, chunk);
        std::memcpy(&mask, masks + i * chunk, chunk);
        page = (page & ~mask) | (colour & mask);
        std::memcpy(row + i * chunk, &page, chunk);
    }
}

void plot(std::uint8_t* pixels, int x, int y, std::uint8_t colour) {
    if (static_cast<unsigned>(x) < static_cast<unsigned>(screenWidth) &&
        static_cast<unsigned>(y) < static_cast<unsigned>(screenHeight)) {
        pixels[y * screenWidth + x] = colour;
    }
}

}  // namespace

void drawCircle(double x, double y, double r, int colour) {
    const int cx = wholePixel(x);
    const int cy = wholePixel(y);
    const int radius = wholePixel(r);
    if (radius < 0) return;
    // A circle that lies wholly off the page draws nothing.
    if (cx + radius < 0 || cx - radius >= screenWidth || cy + radius < 0 || cy - radius >= screenHeight) return;

    const auto c = static_cast<std::uint8_t>(colour);
    DrawGuard guard;
    std::uint8_t* pixels = platform.pages[platform.workPage];
    if (radius < smallRadiusLimit) {
        const SmallOutline& outline = smallOutlines[radius];
        const int first = cx + outline.left;
        if (first >= 0 && first + outline.chunks * chunk <= screenWidth && cy - radius >= 0 &&
            cy + radius < screenHeight) {
            Chunk fill;
            std::memset(&fill, c, chunk);
            std::uint8_t* row = pixels + (cy - radius) * screenWidth + first;
            for (int dy = 0; dy <= 2 * radius; ++dy, row += screenWidth) {
                blendRow(row, outline.masks[dy], outline.chunks, fill);
            }
            return;
        }
    }
    forEachOctantPoint(radius, [&](int dx, int dy) {
        plot(pixels, cx + dx, cy + dy, c);
        plot(pixels, cx - dx, cy + dy, c);
        plot(pixels, cx + dx, cy - dy, c);
        plot(pixels, cx - dx, cy - dy, c);
        plot(pixels, cx + dy, cy + dx, c);
        plot(pixels, cx - dy, cy + dx, c);
        plot(pixels, cx + dy, cy - dx, c);
        plot(pixels, cx - dy, cy - dx, c);
    });
}
