// The null back end: every machine service of backend.h, doing nothing. It
// opens no window, so the game ends at once saying why. A new back end starts
// from this file: each function says what the real one does.
#include "backend.h"

#include <cstdlib>

// Where the system can, keep the record in one physically whole block.
void backendPlaceRecord(void*, std::size_t) {}

// Open the window, and start what takes in its input (keys by their USB HID
// usage, typed text, the pointer, the focus, the close request) and shows
// the shown page through a pixel sink, all through backend_calls.h.
bool backendOpenWindow(int, int) { return false; }

// Why the window did not open.
std::string_view backendFailure() { return "this build has no window (the null back end)"; }

// The machine's steady clock.
double backendClockSeconds() { return 0.0; }

// Nothing to take in here where a thread of the back end's own keeps the input current.
void backendPoll() {}

// Wait this long.
void backendPause(double) {}

// Hide the system's pointer over the window.
void backendHidePointer() {}

// Close the window, stop what backendOpenWindow started, end the process.
void backendEnd(int code) { std::exit(code); }
