// The random generator: a 32-bit linear congruential generator whose bits 16
// to 30 are the 15-bit output.
#include <cmath>
#include <cstdint>

#include "random_generator.h"
#include "services.h"

RandomGenerator randomGenerator{0, nextGeneratorValue};

int nextGeneratorValue() {
    randomGenerator.state = randomGenerator.state * 214013u + 2531011u;
    return static_cast<int>((randomGenerator.state >> 16) & 0x7FFF);
}

void seedRandom(double seed) {
    if (seed == -1) seed = clockSeconds();
    // Truncated toward zero, then taken modulo 2^32 (a value with no number seeds 0).
    double whole = std::isfinite(seed) ? std::fmod(std::trunc(seed), 4294967296.0) : 0.0;
    if (whole < 0) whole += 4294967296.0;
    randomGenerator.state = static_cast<std::uint32_t>(whole);
    nextGeneratorValue();
}

double randomUnit() { return randomGenerator.draw() / 32768.0; }
