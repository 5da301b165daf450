// Distances, contact and directions between whole-pixel window points.
#include "geometry.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "numerics.h"

std::int32_t pointDistance(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    const double dx = wrapSub(x1, x2);
    const double dy = wrapSub(y1, y2);
    // Exact for window-sized points, so this is the integer square root.
    return floorToInt32(std::sqrt(dx * dx + dy * dy));
}

bool inContact(std::int32_t xA, std::int32_t yA, std::int32_t rA, std::int32_t xB, std::int32_t yB, std::int32_t rB) {
    const std::int32_t reach = wrapAdd(rA, rB);
    // Most pairs in a frame are far apart on one axis alone, and the distance
    // is at least that far: they need no square root. (For reaches of any
    // sensible size; the full test below decides the rest.)
    if (reach >= 0 && reach < (1 << 20)) {
        const std::int64_t across = std::abs(static_cast<std::int64_t>(wrapSub(xA, xB)));
        const std::int64_t down = std::abs(static_cast<std::int64_t>(wrapSub(yA, yB)));
        if (across > reach || down > reach) return false;
    }
    // The distance is rounded down first, so discs touch while dx² + dy² < (rA + rB + 1)².
    return pointDistance(xA, yA, xB, yB) <= reach;
}

std::int32_t headingDegrees(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    const std::int32_t dx = wrapSub(x1, x2);
    const std::int32_t dy = wrapSub(y1, y2);
    // Two equal points have no direction; 0 (along +x) is as good as any.
    if (dx == 0 && dy == 0) return 0;

    // The arctangent of dy / dx, a vertical line taken as an infinite slope.
    double angle;
    if (dx == 0) {
        angle = dy > 0 ? std::numbers::pi / 2 : -std::numbers::pi / 2;
    } else {
        angle = std::atan(static_cast<double>(dy) / dx);
    }
    std::int32_t heading = roundToInt32(angle / radiansPerDegree);

    // The arctangent only covers a half turn; the signs pick the quadrant.
    if ((dx < 0) != (dy < 0)) heading += 180;
    if (dy >= 0) heading += 180;
    return heading;
}
