// The machine's steady clock, shared by the back ends that run on real time.
#pragma once

// Seconds since the machine started, from the monotonic clock.
double machineClockSeconds();
