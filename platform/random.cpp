// The random generator: a 32-bit linear congruential generator whose bits 16
// to 30 are the 15-bit output.
#include <cmath>

#include "backend.h"
#include "platform_state.h"
#include "services.h"

namespace {

std::uint32_t generatorState;

// Values a test has put in front of the generator's own sequence.
constexpr int scriptCapacity = 4096;
std::uint16_t scripted[scriptCapacity];
int scriptedCount;
int scriptedNext;

int generatorValue() {
    generatorState = generatorState * 214013u + 2531011u;
    return static_cast<int>((generatorState >> 16) & 0x7FFF);
}

int nextValue() {
    if (scriptedNext < scriptedCount) return scripted[scriptedNext++];
    return generatorValue();
}

}  // namespace

void scriptRandomValues(const std::uint16_t* values, int count) {
    scriptedCount = 0;
    scriptedNext = 0;
    for (int i = 0; i < count && i < scriptCapacity; ++i) scripted[scriptedCount++] = values[i] & 0x7FFF;
}

void seedRandom(double seed) {
    if (seed == -1) seed = clockSeconds();
    // Truncated toward zero, then taken modulo 2^32 (a value with no number seeds 0).
    double whole = std::isfinite(seed) ? std::fmod(std::trunc(seed), 4294967296.0) : 0.0;
    if (whole < 0) whole += 4294967296.0;
    generatorState = static_cast<std::uint32_t>(whole);
    generatorValue();
}

double randomUnit() { return nextValue() / 32768.0; }
