// The machine's steady clock: seconds since the machine started.
//
// The game reads the clock a thousand times a frame, so its cost matters.
// Where the kernel itself keeps time with the processor's time-stamp counter
// (its clocksource is "tsc", which it picks only when the counter runs at a
// constant rate and in step on every processor), the clock is the counter
// divided by its rate, measured against the kernel's monotonic clock and
// measured again every second; a reading never goes below the one before
// (the counter only climbs, and a new measure never sets the clock back).
// Elsewhere, and during the first 50 ms while the rate is measured, the
// monotonic clock is read directly.
#include "machine_clock.h"

#include <time.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>

#if defined(__x86_64__)
#include <cpuid.h>
#include <x86intrin.h>
#endif

namespace {

// Kept out of line: its reading is written through an address, which the
// hardened build guards with a check of the stack, and the counter's path of
// every other reading need not carry that check.
[[gnu::noinline]] double monotonicSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

#if defined(__x86_64__)

bool kernelKeepsTimeWithTheCounter() {
    unsigned int eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid(0x80000007, &eax, &ebx, &ecx, &edx) || !(edx & (1u << 8))) return false;  // invariant counter
    std::ifstream source("/sys/devices/system/clocksource/clocksource0/current_clocksource");
    std::string name;
    return static_cast<bool>(source >> name) && name == "tsc";
}

constexpr double firstMeasure = 0.05;  // seconds of monotonic clock before the rate is trusted
constexpr double remeasureAfter = 1.0;

struct CounterClock {
    int state = 0;  // 0 not yet checked, 1 measuring, 2 counting, -1 not usable
    std::uint64_t startTicks = 0;
    double startSeconds = 0;
    std::uint64_t baseTicks = 0;
    double baseSeconds = 0;
    double secondsPerTick = 0;
};

thread_local CounterClock counter;

// Takes the rate from the whole span since the first reading and starts counting afresh from now.
void measure(std::uint64_t ticks, double seconds) {
    counter.secondsPerTick = (seconds - counter.startSeconds) / static_cast<double>(ticks - counter.startTicks);
    counter.baseTicks = ticks;
    counter.baseSeconds = seconds;
}

#endif

}  // namespace

double machineClockSeconds() {
#if defined(__x86_64__)
    if (counter.state == 2) {
        const std::uint64_t ticks = __rdtsc();
        const double elapsed = static_cast<double>(static_cast<std::int64_t>(ticks - counter.baseTicks)) *
                               counter.secondsPerTick;
        if (elapsed < remeasureAfter) return counter.baseSeconds + elapsed;
        // Measured again from a fresh monotonic reading, never below the count so far.
        const double counted = counter.baseSeconds + elapsed;
        measure(ticks, monotonicSeconds());
        counter.baseSeconds = std::max(counter.baseSeconds, counted);
        return counter.baseSeconds;
    }
    if (counter.state == 0) {
        counter.state = kernelKeepsTimeWithTheCounter() ? 1 : -1;
        counter.startTicks = __rdtsc();
        counter.startSeconds = monotonicSeconds();
        return counter.startSeconds;
    }
    if (counter.state == 1) {
        const std::uint64_t ticks = __rdtsc();
        const double seconds = monotonicSeconds();
        if (seconds - counter.startSeconds >= firstMeasure && ticks > counter.startTicks) {
            measure(ticks, seconds);
            counter.state = 2;
        }
        return seconds;
    }
#endif
    return monotonicSeconds();
}
