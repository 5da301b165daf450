// Linux's steady clock: CLOCK_MONOTONIC, kept with the processor's counter
// when the kernel's clocksource is "tsc".
#include "system_clock.h"

#include <time.h>

#include <fstream>
#include <string>

double systemSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

bool systemClockIsTheCounter() {
    std::ifstream source("/sys/devices/system/clocksource/clocksource0/current_clocksource");
    std::string name;
    return static_cast<bool>(source >> name) && name == "tsc";
}
