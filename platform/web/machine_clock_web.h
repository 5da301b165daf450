// The browser's clock beyond the steady clock of linux/machine_clock.h, which
// machine_clock_web.cpp defines in a browser.
#pragma once

// Called by the browser edition's single-threaded build on its one thread,
// each time the game takes its thread back from the page: the next reading
// is taken afresh (machine_clock_web.cpp).
void machineClockAfterPause();
