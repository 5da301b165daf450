// What a back end supplies. The window back end and the scripted test back
// end each define all of these; CMake links one of them. A back end reaches
// the shared state only through backend_calls.h.
#pragma once

#include <string_view>

// A back end also defines these functions of graphics.h and services.h, which
// depend on the machine: clockSeconds, isKeyDown, readMouse, readKeyCode,
// hideMousePointer and endProgram. Its isKeyDown, readMouse and readKeyCode
// give what keyHeldState, pointerState and takeQueuedKey report.

// Called by setScreenMode on the game thread: opens the window and starts its
// service. Returns false when no window can be opened; backendFailure then
// says why.
bool backendOpenWindow(std::string_view title, int width, int height);
std::string_view backendFailure();

// Called by the typed line on the game thread between two looks at the key queue.
void backendPause(double seconds);

// Called by randomUnit on the game thread: the next 15-bit random value, as a
// rule nextGeneratorValue().
int backendRandomValue();
