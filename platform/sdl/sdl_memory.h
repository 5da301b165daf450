// Too little memory, named for what it is: the address space that a limit
// (ulimit -v) leaves, looked at before the window opens, and a thread or an
// allocation that fails later. Called on the game thread.
#pragma once

#include <string>

// Called by backendOpenWindow before anything of SDL's: why the window
// cannot open in the address space the limit leaves, or empty.
std::string addressSpaceShortfall();

// Called by backendOpenWindow, once: from then on a thread that cannot start
// or an allocation that fails, on any thread, ends the game with status 1
// and a line saying so, where it would abort.
void nameMemoryFailures();
