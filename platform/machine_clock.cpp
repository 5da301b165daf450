// The machine's steady clock.
#include "machine_clock.h"

#include <time.h>

// Joins the monotonic clock's seconds and nanoseconds, keeping no state: 2 s and 500000000 ns give
// 2.5.
double machineClockSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}
