// The machine's steady clock, shared by the back ends that run on real time.
#pragma once

// Seconds from a fixed point before the program started, from the monotonic
// clock: the machine's start on the desktop (machine_clock.cpp), the Unix
// epoch in a browser (machine_clock_web.cpp). Called on the game thread.
double machineClockSeconds();
