// The machine's steady clock on Windows: the performance counter, which
// Windows 10 keeps invariant and in step on every processor, read at its
// own rate. Its reading is cheap (the processor's counter, scaled by the
// system), so it is read directly every time.
#include "machine_clock.h"

#include <windows.h>

#include <cstdint>

namespace {

// The counter's rate, fixed at boot, asked once.
double secondsPerCount() {
    LARGE_INTEGER rate;
    QueryPerformanceFrequency(&rate);
    return 1.0 / static_cast<double>(rate.QuadPart);
}

}  // namespace

double machineClockSeconds() {
    static const double perCount = secondsPerCount();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) * perCount;
}
