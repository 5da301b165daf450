/*
 * Rebuilds the level 1 placements a seed leads to and recognises one of them in a picture. Two
 * clock readings bound the seeds in seedsBetween, levelOneLayout replays the draws for one seed,
 * and layoutShown compares the resulting pellets with the circles seen. The replay holds only
 * while the number and order of draws stay the same, since each draw depends on the one before.
 */
#include "level_layout.h"

#include <time.h>

#include <cmath>
#include <limits>

namespace {

constexpr int pictureWidth = 640;
constexpr int pictureHeight = 480;
constexpr int placingDistance = 80;
constexpr int chowPerLevelOne = 10;

// The game's generator: a 32-bit linear congruential generator whose bits 16
// to 30 are a draw, 0 to 32767, taken as a fraction of 32768.
struct Generator {
    std::uint32_t state;
    // The first draw is thrown away: seed 1 drops 41, and the next draw, 18467, gives x = 360 of
    // 640.
    explicit Generator(std::uint32_t seed) : state(seed) { next(); }
    int next() {
        state = state * 214013u + 2531011u;
        return static_cast<int>((state >> 16) & 0x7FFF);
    }
    int below(int size) { return static_cast<int>(std::floor(next() / 32768.0 * size)); }
};

}  // namespace

double steadySeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

std::vector<std::uint32_t> seedsBetween(double startedAfter, double seenBefore) {
    constexpr double slack = 0.005;  // the game's clock may run on the time-stamp counter
    std::vector<std::uint32_t> seeds;
    // A reading of 100.003 becomes 99.998, so second 99 is a candidate too.
    const auto first = static_cast<std::uint64_t>(std::floor(startedAfter - slack));
    const auto last = static_cast<std::uint64_t>(std::floor(seenBefore + slack));
    for (std::uint64_t s = first; s <= last; ++s) seeds.push_back(static_cast<std::uint32_t>(s));
    return seeds;
}

int pixelDistance(Point a, Point b) {
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    return static_cast<int>(std::floor(std::sqrt(dx * dx + dy * dy)));
}

Layout levelOneLayout(std::uint32_t seed, int difficulty, Point pointer) {
    Layout layout{seed, {}, {}};
    Generator generator(seed);
    for (int i = 0; i < difficulty; ++i) {
        // A rejected place still uses up two draws, so the pointer's position can shift everything
        // placed later. Offsets of 56 and 57 give 79.9, rounded down to 79, and are drawn again;
        // exactly 80 is kept.
        Point twerp{};
        do {
            twerp.x = generator.below(pictureWidth);
            twerp.y = generator.below(pictureHeight);
        } while (pixelDistance(pointer, twerp) < placingDistance);
        layout.twerps.push_back(twerp);
    }
    for (int i = 0; i < chowPerLevelOne; ++i) {
        const int x = generator.below(pictureWidth);
        const int y = generator.below(pictureHeight);
        layout.chow.push_back({x, y});
    }
    return layout;
}

int nearestTwerp(const Layout& layout, Point p) {
    int nearest = std::numeric_limits<int>::max();
    for (const Point& twerp : layout.twerps) nearest = std::min(nearest, pixelDistance(twerp, p));
    return nearest;
}

std::optional<Layout> layoutShown(const std::vector<Layout>& layouts, const Picture& picture) {
    const std::vector<Point> seen = wholeCircles(picture, chowColour, chowRadius);
    if (seen.size() < 3) return std::nullopt;
    std::optional<Layout> found;
    for (const Layout& layout : layouts) {
        bool all = true;
        // Only pellets seen must be in the layout, at the exact pixel; hidden or overlapping ones
        // do not rule it out.
        for (const Point& p : seen) {
            bool placed = false;
            for (const Point& c : layout.chow) placed = placed || (c.x == p.x && c.y == p.y);
            all = all && placed;
        }
        if (!all) continue;
        if (found) return std::nullopt;
        found = layout;
    }
    return found;
}

double twerpReach(int difficulty, double seconds) { return 2.0 * (5.0 * difficulty + 10.0) * seconds; }
