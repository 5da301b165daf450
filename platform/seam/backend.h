// What a back end supplies: the machine services that the shared code cannot
// give itself. Each back end (the SDL window's, the browser's, the scripted
// one of the tests, the null one) defines every function here and none of
// graphics.h or services.h, which the shared code defines; CMake links one
// back end. A back end reaches the shared state only through backend_calls.h.
#pragma once

#include <cstddef>
#include <string_view>

// Called once at start-up, before anything touches it, with the shared record
// (the two pages first), aligned to and as large as a 2 MiB huge page: where
// the system can, the back end keeps it in one physically whole block.
void backendPlaceRecord(void* record, std::size_t bytes);

// Called by setScreenMode on the game thread: opens the window (its title
// the back end's own) and starts whatever takes in its input and shows its
// pages (a thread of its own that calls backend_calls.h). False when no
// window can be opened.
bool backendOpenWindow(int width, int height);

// Called by endWithoutWindow on the game thread: why backendOpenWindow failed,
// never empty.
std::string_view backendFailure();

// Called by clockSeconds on the game thread: seconds from a fixed point
// before the program started.
double backendClockSeconds();

// Called on the game thread at every input poll and clock reading, before it
// reads: nothing to do where a service thread keeps the input current; the
// scripted back end plays its script here, pushing input through
// backend_calls.h.
void backendPoll();

// Called by the typed line on the game thread between two looks at the key queue.
void backendPause(double seconds);

// Called by hideMousePointer on the game thread, once when play begins:
// hides the system pointer over the window.
void backendHidePointer();

// Called by endProgram on the game thread: closes the window, stops whatever
// backendOpenWindow started, and ends the process with the code.
[[noreturn]] void backendEnd(int code);
