/*
 * Finds shapes in a picture by exact palette colour, keeping no state between calls. One search
 * lists the matching pixels, and another joins touching ones into pieces and judges each by its
 * extent. The last check goes the other way and probes four points around a centre the caller
 * already has. Both circle checks ignore rows above playTop, so display text in the same colour
 * cannot count.
 */
#include "play_picture.h"

#include <cmath>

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
            // Marked when queued, not when taken out, so no pixel is queued twice.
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
            // Radius 5 needs a span of 10 both ways, say columns 100 to 110, centre 105. An
            // outline cut off by an edge spans less, and one touching another of its colour merges
            // into a larger piece; both are left out.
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
        // Skipped before the colour is read, so a point outside neither fails the check nor counts
        // as seen.
        if (p.x < 0 || p.x >= picture.width() || p.y < playTop || p.y >= picture.height()) continue;
        ++visible;
        if (!picture.hasColour(p.x, p.y, colour)) return false;
    }
    // With fewer than two points in view, matching colours prove too little, and with none the
    // loop would have tested nothing.
    return visible >= 2;
}
