// What a back end supplies to the shared platform code. The window back end
// and the scripted test back end each define all of these; CMake links one.
#pragma once

#include <string_view>

// Called by setScreenMode: opens the window and starts its service. Returns
// false when no window can be opened; backendFailure then says why.
bool backendOpenWindow(std::string_view title, int width, int height);
std::string_view backendFailure();

// Called by clockSeconds.
double backendClock();

// Called by the typed line between two looks at the key queue.
void backendPause(double seconds);

// Called by every input poll (keys, mouse, key queue), outside the lock.
void backendPolled();

// Called by hideMousePointer.
void backendHidePointer();

// Called by endProgram and endWithoutWindow: closes the window, ends the process.
[[noreturn]] void backendEnd(int code);
