// Circle outlines on the work page.
//
// The game draws up to 500 small circles a frame, so those have a fast path:
// for each radius below 16 the outline is worked out at compile time as runs
// of pixels along its rows, and a circle that lies wholly on the page is drawn
// as plain stores of those runs, unrolled for its radius. Larger circles, and
// small ones that reach the page's edge, are plotted pixel by pixel with
// clipping; both ways give the same pixels.
#include <array>
#include <cstring>
#include <type_traits>
#include <utility>

#include "page_showing.h"
#include "pixel_rounding.h"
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

template <typename Visit>
constexpr void forEachOutlinePoint(int radius, Visit visit) {
    forEachOctantPoint(radius, [&](int dx, int dy) {
        visit(dx, dy), visit(-dx, dy), visit(dx, -dy), visit(-dx, -dy);
        visit(dy, dx), visit(-dy, dx), visit(dy, -dx), visit(-dy, -dx);
    });
}

constexpr int smallRadiusLimit = 16;
constexpr int smallSpan = 2 * smallRadiusLimit - 1;
constexpr int gridCentre = smallRadiusLimit - 1;

// A run of outline pixels on one row, as an offset from the centre pixel.
struct Run {
    int offset;  // dy * screenWidth + dx of its leftmost pixel
    int length;
};

// The outline of one radius as a grid of set pixels, centre in the middle.
struct OutlineGrid {
    bool set[smallSpan][smallSpan];
};

constexpr OutlineGrid outlineGrid(int radius) {
    OutlineGrid grid{};
    forEachOutlinePoint(radius, [&](int dx, int dy) { grid.set[gridCentre + dy][gridCentre + dx] = true; });
    return grid;
}

// Walks the runs of a grid row by row, left to right.
template <typename Visit>
constexpr void forEachRun(const OutlineGrid& grid, Visit visit) {
    for (int row = 0; row < smallSpan; ++row) {
        for (int column = 0; column < smallSpan;) {
            if (!grid.set[row][column]) {
                ++column;
                continue;
            }
            const int start = column;
            while (column < smallSpan && grid.set[row][column]) ++column;
            visit(Run{(row - gridCentre) * screenWidth + start - gridCentre, column - start});
        }
    }
}

constexpr int runCount(int radius) {
    int count = 0;
    forEachRun(outlineGrid(radius), [&](Run) { ++count; });
    return count;
}

template <int Radius>
constexpr auto outlineRuns() {
    std::array<Run, runCount(Radius)> runs{};
    int next = 0;
    forEachRun(outlineGrid(Radius), [&](Run run) { runs[next++] = run; });
    return runs;
}

// Stores `Length` bytes of the colour at `at`: whole stores of up to eight
// bytes, the last one overlapping the one before when the length is not a
// multiple of its width.
// One store of `Width` bytes of the pattern, whose bytes are all the colour.
// Copied from a word of its own width, so that the pattern stays in a
// register: a part of it copied from its address would put it on the stack,
// and the hardened build would then guard every outline's stack frame.
template <int Width>
void storePattern(std::uint8_t* at, std::uint64_t pattern) {
    using Word = std::conditional_t<
        Width == 8, std::uint64_t,
        std::conditional_t<Width == 4, std::uint32_t, std::conditional_t<Width == 2, std::uint16_t, std::uint8_t>>>;
    const auto word = static_cast<Word>(pattern);
    std::memcpy(at, &word, sizeof word);
}

template <int Length>
void fillRun(std::uint8_t* at, std::uint64_t pattern) {
    constexpr int width = Length >= 8 ? 8 : Length >= 4 ? 4 : Length >= 2 ? 2 : 1;
    for (int i = 0; i + width <= Length; i += width) storePattern<width>(at + i, pattern);
    if constexpr (Length % width != 0) storePattern<width>(at + Length - width, pattern);
}

// A small outline that lies wholly on the page, around its centre pixel.
template <int Radius>
void storeOutline(std::uint8_t* centre, std::uint64_t pattern) {
    static constexpr auto runs = outlineRuns<Radius>();
    [&]<std::size_t... Index>(std::index_sequence<Index...>) {
        (fillRun<runs[Index].length>(centre + runs[Index].offset, pattern), ...);
    }(std::make_index_sequence<runs.size()>{});
}

using OutlineStore = void (*)(std::uint8_t*, std::uint64_t);

constexpr auto outlineStores = []<std::size_t... Radius>(std::index_sequence<Radius...>) {
    return std::array<OutlineStore, smallRadiusLimit>{&storeOutline<Radius>...};
}(std::make_index_sequence<smallRadiusLimit>{});

void plot(std::uint8_t* pixels, int x, int y, std::uint8_t colour) {
    if (static_cast<unsigned>(x) < static_cast<unsigned>(screenWidth) &&
        static_cast<unsigned>(y) < static_cast<unsigned>(screenHeight)) {
        pixels[y * screenWidth + x] = colour;
    }
}

// Pixel by pixel, each clipped: large outlines and those that reach an edge.
[[gnu::noinline]] void plotOutline(std::uint8_t* pixels, int cx, int cy, int radius, std::uint8_t colour) {
    forEachOutlinePoint(radius, [&](int dx, int dy) { plot(pixels, cx + dx, cy + dy, colour); });
}

void drawOutline(std::uint8_t* pixels, int cx, int cy, int radius, std::uint8_t colour) {
    if (radius < smallRadiusLimit && cx - radius >= 0 && cx + radius < screenWidth && cy - radius >= 0 &&
        cy + radius < screenHeight) {
        return outlineStores[radius](pixels + cy * screenWidth + cx, colour * 0x0101010101010101u);
    }
    plotOutline(pixels, cx, cy, radius, colour);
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
    std::uint8_t* pixels = workPixels();
    // Most circles go to the page not shown, with no lock to take or release.
    if (!DrawGuard::isNeeded()) return drawOutline(pixels, cx, cy, radius, c);
    DrawGuard guard;
    drawOutline(pixels, cx, cy, radius, c);
}
