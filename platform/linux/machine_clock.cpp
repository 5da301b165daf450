// The machine's steady clock: seconds since the machine started.
//
// The game reads the clock a thousand times a frame, so its cost matters.
// Where the system itself keeps time with the processor's time-stamp counter
// (on Linux its clocksource is "tsc", which the kernel picks only when the
// counter runs at a constant rate and in step on every processor; Windows 10
// and later keep their performance counter on it wherever it is invariant),
// the clock is the counter divided by its rate, measured against the
// system's monotonic clock and measured again every second; a reading never
// goes below the one before (the counter only climbs, and a new measure
// never sets the clock back). Elsewhere, and during the first 50 ms while
// the rate is measured, the system's clock is read directly
// (system_clock.h): on Linux and on Windows alike, as under Wine the
// performance counter costs eight times a reading of the processor's.
#include "machine_clock.h"

#include "system_clock.h"

#include <algorithm>
#include <cstdint>

#if defined(__x86_64__)
#include <cpuid.h>
#include <x86intrin.h>
#endif

namespace {

#if defined(__x86_64__)

bool systemKeepsTimeWithTheCounter() {
    unsigned int eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid(0x80000007, &eax, &ebx, &ecx, &edx) || !(edx & (1u << 8))) return false;  // invariant counter
    return systemClockIsTheCounter();
}

constexpr double firstMeasure = 0.05;  // seconds of the system's clock before the rate is trusted
constexpr double remeasureAfter = 1.0;

struct CounterClock {
    int state = 0;  // 0 not yet checked, 1 measuring, 2 counting, -1 not usable
    std::uint64_t startTicks = 0;
    double startSeconds = 0;
    std::uint64_t baseTicks = 0;
    double baseSeconds = 0;
    double secondsPerTick = 0;
};

// Each thread that reads the clock keeps its own measure. mingw-w64 has no
// native thread-local storage: its thread_local is emulated, a call and a
// lookup at every reading, which took a third of a frame at 500 kilotwerps.
// The game thread is the only one that reads the clock (clockSeconds), so on
// Windows the measure is that one thread's.
#if defined(_WIN32)
CounterClock counter;
#else
thread_local CounterClock counter;
#endif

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
        // Measured again from a fresh reading of the system's clock, never below the count so far.
        const double counted = counter.baseSeconds + elapsed;
        measure(ticks, systemSeconds());
        counter.baseSeconds = std::max(counter.baseSeconds, counted);
        return counter.baseSeconds;
    }
    if (counter.state == 0) {
        counter.state = systemKeepsTimeWithTheCounter() ? 1 : -1;
        counter.startTicks = __rdtsc();
        counter.startSeconds = systemSeconds();
        return counter.startSeconds;
    }
    if (counter.state == 1) {
        const std::uint64_t ticks = __rdtsc();
        const double seconds = systemSeconds();
        if (seconds - counter.startSeconds >= firstMeasure && ticks > counter.startTicks) {
            measure(ticks, seconds);
            counter.state = 2;
        }
        return seconds;
    }
#endif
    return systemSeconds();
}
