// The random generator: a 32-bit linear congruential generator whose bits 16
// to 30 are the 15-bit output.
#include <cmath>
#include <cstdint>

#include "backend.h"
#include "services.h"

namespace {

struct RandomGenerator {
    std::uint32_t state;
};

RandomGenerator generator;

int nextGeneratorValue() {
    generator.state = generator.state * 214013u + 2531011u;
    return static_cast<int>((generator.state >> 16) & 0x7FFF);
}

}  // namespace

void seedRandom(double seed) {
    if (seed == -1) seed = clockSeconds();
    // Truncated toward zero, then taken modulo 2^32 (a value with no number seeds 0).
    double whole = std::isfinite(seed) ? std::fmod(std::trunc(seed), 4294967296.0) : 0.0;
    if (whole < 0) whole += 4294967296.0;
    generator.state = static_cast<std::uint32_t>(whole);
    nextGeneratorValue();
}

double randomUnit() {
    int value = 0;
    if (!backendScriptedRandom(value)) value = nextGeneratorValue();
    return value / 32768.0;
}
