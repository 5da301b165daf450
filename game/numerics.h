// The few numeric helpers every rule of the game shares: the wide real type,
// rounding and flooring to 32-bit integers, and 32-bit wrapping arithmetic.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// The game's wide reals carry a 64-bit significand, enough that ten times a
// typed 1.2 stays just below 12 and that the level targets are summed exactly.
using WideReal = long double;
static_assert(std::numeric_limits<WideReal>::digits >= 64, "the wide real needs a 64-bit significand");

// The wrapping below relies on uint32_t not being promoted to a wider int.
static_assert(std::numeric_limits<unsigned int>::digits == 32, "unsigned int must be 32 bits wide");

// A whole real as an int32. A value that does not fit saturates to the nearest
// end of the range and a NaN becomes 0: converting either directly would be
// undefined, and saturation keeps a runaway value at least pointing the right way.
template <typename Real>
inline std::int32_t saturateToInt32(Real whole) {
    if (std::isnan(whole)) return 0;
    if (whole >= static_cast<Real>(std::numeric_limits<std::int32_t>::max())) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (whole <= static_cast<Real>(std::numeric_limits<std::int32_t>::min())) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(whole);
}

// The nearest whole value, halves going to the even neighbour. Done by hand
// rather than with nearbyint so that it does not depend on the rounding mode.
// Every step is exact in the real's own type (a fraction is left only below
// 2^52 for a double), so a double gives the whole value its widening would.
template <typename Real>
inline Real nearestEven(Real value) {
    Real whole = std::floor(value);
    const Real fraction = value - whole;  // exact for a binary real
    if (fraction > Real(0.5) || (fraction == Real(0.5) && std::fmod(whole, Real(2)) != 0)) whole += 1;
    return whole;
}

// A real rounded to the nearest int32, halves to even, saturating as above.
inline std::int32_t roundToInt32(WideReal value) { return saturateToInt32(nearestEven(value)); }

// The same for a double, the same integer as its exact widening gives,
// without the detour through the wide type: positions and headings are
// rounded a thousand times a frame, and the browser's wide real is software.
inline std::int32_t roundToInt32(double value) { return saturateToInt32(nearestEven(value)); }

// A real rounded down to an int32, saturating as above.
inline std::int32_t floorToInt32(WideReal value) { return saturateToInt32(std::floor(value)); }

// The same for a double, which floors exactly in double precision and needs
// no detour through the wide type (distances are floored a thousand times a frame).
inline std::int32_t floorToInt32(double value) { return saturateToInt32(std::floor(value)); }

// 32-bit two's-complement arithmetic that wraps, done on unsigned values so
// that an overflow is defined; the conversion back is modular.
inline std::int32_t wrapAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

inline std::int32_t wrapSub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

inline std::int32_t wrapMul(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}
