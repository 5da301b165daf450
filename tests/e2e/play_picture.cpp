/*
 * Turns the pixels of a captured picture into places a test can aim at or check, by scanning for
 * exact palette colours. Loose pixels come from pixelsOf and connected outlines from wholeCircles;
 * the two spot searches weigh these against each other by distance. Nothing is kept between calls,
 * so an answer holds just for the picture passed in. A search that finds no place returns (-1, -1)
 * with distance -1, which a caller must check before moving the pointer there.
 */
#include "play_picture.h"

#include <cmath>
#include <limits>

std::vector<Point> pixelsOf(const Picture& picture, int colour, int top) {
    std::vector<Point> found;
    const Rgb wanted = paletteRgb(colour);
    for (int y = top; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, y) == wanted) found.push_back({x, y});
        }
    }
    return found;
}

std::vector<Point> wholeCircles(const Picture& picture, int colour, int radius) {
    const int w = picture.width();
    const int h = picture.height();
    const Rgb wanted = paletteRgb(colour);
    std::vector<char> seen(static_cast<std::size_t>(w) * h, 0);
    std::vector<Point> centres;
    for (int y = playTop; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (seen[y * w + x] || picture.pixel(x, y) != wanted) continue;
            int left = x, right = x, top = y, bottom = y;
            std::vector<Point> todo = {{x, y}};
            // Marked when queued, not when taken out, so that a pixel with several neighbours in
            // the piece enters the list once.
            seen[y * w + x] = 1;
            while (!todo.empty()) {
                const Point p = todo.back();
                todo.pop_back();
                left = std::min(left, p.x), right = std::max(right, p.x);
                top = std::min(top, p.y), bottom = std::max(bottom, p.y);
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = p.x + dx, ny = p.y + dy;
                        if (nx < 0 || ny < playTop || nx >= w || ny >= h || seen[ny * w + nx]) continue;
                        if (picture.pixel(nx, ny) != wanted) continue;
                        seen[ny * w + nx] = 1;
                        todo.push_back({nx, ny});
                    }
                }
            }
            // The extremes are pixel positions, so a radius of 5 needs a difference of 10, which
            // is 11 pixels. An outline cut by an edge, or joined to another of its colour, has a
            // different extent and is dropped.
            if (right - left == 2 * radius && bottom - top == 2 * radius) {
                centres.push_back({(left + right) / 2, (top + bottom) / 2});
            }
        }
    }
    return centres;
}

bool outlineAround(const Picture& picture, Point centre, int radius, int colour) {
    const Point compass[] = {{centre.x + radius, centre.y},
                             {centre.x - radius, centre.y},
                             {centre.x, centre.y + radius},
                             {centre.x, centre.y - radius}};
    int visible = 0;
    for (const Point& p : compass) {
        if (p.x < 0 || p.x >= picture.width() || p.y < playTop || p.y >= picture.height()) continue;
        ++visible;
        if (!picture.hasColour(p.x, p.y, colour)) return false;
    }
    // Near a corner two points remain: around (5, 30) with radius 120 the left and upper ones are
    // skipped, the right and lower ones decide.
    return visible >= 2;
}

double distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

namespace {

double nearest(const std::vector<Point>& points, Point from) {
    // With no points the result stays infinite, so a picture without pellets passes every chowGap.
    double best = std::numeric_limits<double>::infinity();
    for (const Point& p : points) best = std::min(best, distance(p, from));
    return best;
}

// The text cells of the head-up display hide what lies under them, so a
// kilotwerp may be anywhere in its rows.
double nearestTwerp(const std::vector<Point>& twerps, Point from) {
    // The second term is the height above which the last text row lies: at y = 36 it is 36 - 23 =
    // 13.
    return std::min(nearest(twerps, from), static_cast<double>(from.y - (playTop - 1)));
}

}  // namespace

QuietSpot quietSpot(const Picture& picture, int margin, double chowGap) {
    const std::vector<Point> twerps = pixelsOf(picture, twerpColour);
    const std::vector<Point> chow = pixelsOf(picture, chowColour);
    QuietSpot best{{-1, -1}, -1};
    // The first row is at least 24 + 10 + 2 = 36, so the player's ring around it starts at 26,
    // clear of the text.
    for (int y = std::max(margin, playTop + ringRadius + 2); y < picture.height() - margin; y += 10) {
        for (int x = margin; x < picture.width() - margin; x += 10) {
            const Point p{x, y};
            if (nearest(chow, p) < chowGap) continue;
            const double gap = nearestTwerp(twerps, p);
            // On a tie the first point in scan order stays.
            if (gap > best.twerpDistance) best = {p, gap};
        }
    }
    return best;
}

QuietSpot quietestChow(const Picture& picture) {
    const std::vector<Point> twerps = pixelsOf(picture, twerpColour);
    QuietSpot best{{-1, -1}, -1};
    for (const Point& pellet : wholeCircles(picture, chowColour, chowRadius)) {
        const double gap = nearestTwerp(twerps, pellet);
        if (gap > best.twerpDistance) best = {pellet, gap};
    }
    return best;
}
