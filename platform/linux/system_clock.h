// The system's own steady clock, under the machine's clock
// (machine_clock.cpp): Linux's in system_clock.cpp, Windows' in
// windows/system_clock.cpp. Called on the thread that reads the clock.
#pragma once

// Seconds of the system's monotonic clock, from a fixed point before the
// program started. Kept out of line: its reading is written through an
// address, which the hardened build guards with a check of the stack, and
// the counter's path of every other reading need not carry that check.
[[gnu::noinline]] double systemSeconds();

// Whether the system keeps that clock with the processor's time-stamp
// counter, so that the counter may stand in for it. Asked once, where the
// processor says its counter is invariant.
bool systemClockIsTheCounter();
