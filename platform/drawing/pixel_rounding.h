// Real drawing coordinates as whole pixels, for circles and boxes.
#pragma once

// Far enough off the page that clipping removes it, small enough that the
// drawing arithmetic cannot overflow.
inline constexpr double coordinateLimit = 1 << 24;

// A value within the limits that is not a whole number, halves away from zero.
[[gnu::noinline]] int roundedPixel(double held);

// A real drawing coordinate as a whole pixel, halves away from zero. Values
// beyond the page (infinities included) are held at a distance that still
// clips; a value with no number at all lies off the page. Called by the
// drawing code for every coordinate.
inline int wholePixel(double value) {
    // Every comparison with no number is false, so it lands on the low limit.
    const double held = value >= -coordinateLimit ? (value <= coordinateLimit ? value : coordinateLimit)
                                                  : -coordinateLimit;
    // The game mostly passes whole numbers, which need no rounding.
    const int whole = static_cast<int>(held);
    return whole == held ? whole : roundedPixel(held);
}
