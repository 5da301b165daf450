// Rounding a double to an int32 gives what rounding its exact widening to the
// wide real gives: halves to even, saturating at the ends, NaN as 0.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "numerics.h"

namespace {

// One input and the int32 that both forms of the rounding must give for it; what names the row in
// a failure message.
struct RoundingCase {
    const char* what;
    double value;
    std::int32_t rounded;
};

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
// For an integer type min() is the most negative value, -2147483648, whereas for double it would
// be a tiny positive number.
constexpr std::int32_t least = std::numeric_limits<std::int32_t>::min();

// Ties sit beside their nearest neighbours because a shortcut such as floor(x + 0.5) goes wrong
// there: 0.49999999999999994 + 0.5 rounds to 1.0 in double arithmetic and would give 1, not 0.
// Around the top, 2147483647.25 still rounds to the largest int32, while 2147483647.5 would round
// to 2147483648 and has to saturate.
const RoundingCase roundingCases[] = {
    {"zero", 0.0, 0},
    {"negative zero", -0.0, 0},
    {"a half goes to the even 0", 0.5, 0},
    {"one and a half to the even 2", 1.5, 2},
    {"two and a half to the even 2", 2.5, 2},
    {"a negative half to 0", -0.5, 0},
    {"minus one and a half to -2", -1.5, -2},
    {"minus two and a half to -2", -2.5, -2},
    {"the double just below a half", 0.49999999999999994, 0},
    {"the double just above a half", 0.5000000000000001, 1},
    {"just below 2.5", std::nextafter(2.5, 0.0), 2},
    {"just above 2.5", std::nextafter(2.5, 3.0), 3},
    {"a step's position", 319.74999999999994, 320},
    {"the largest int32", 2147483647.0, most},
    {"the largest int32 and a little", 2147483647.25, most},
    {"a half below the largest, to the even one below", 2147483646.5, 2147483646},
    {"half past the largest, rounded beyond it", 2147483647.5, most},
    {"the smallest int32", -2147483648.0, least},
    {"half below the smallest", -2147483648.5, least},
    {"far beyond the top", 1e300, most},
    {"far below the bottom", -1e300, least},
    {"the largest double with a half", 4503599627370495.5, most},
    {"2^53 + 2", 9007199254740994.0, most},
    {"infinity", inf, most},
    {"minus infinity", -inf, least},
    {"the smallest subnormal", 4.9e-324, 0},
    {"NaN", std::numeric_limits<double>::quiet_NaN(), 0},
};

// Each value goes in once as a double and once widened, against the same expected number, so the
// two calls cannot drift apart unnoticed.
TEST(Numerics, ADoubleRoundsAsItsWideningDoes) {
    for (const RoundingCase& c : roundingCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(roundToInt32(c.value), c.rounded);
        EXPECT_EQ(roundToInt32(static_cast<WideReal>(c.value)), c.rounded);
    }
}

}  // namespace
