// Windows' steady clock: the performance counter, which Windows 10 and later
// keep with the processor's time-stamp counter wherever it is invariant
// (machine_clock.cpp asks the processor that first).
#include "system_clock.h"

#include <windows.h>

namespace {

// The counter's rate, fixed at boot, asked once.
double secondsPerCount() {
    LARGE_INTEGER rate;
    QueryPerformanceFrequency(&rate);
    return 1.0 / static_cast<double>(rate.QuadPart);
}

}  // namespace

double systemSeconds() {
    static const double perCount = secondsPerCount();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) * perCount;
}

bool systemClockIsTheCounter() { return true; }
