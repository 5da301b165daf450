// The program's own file, on Linux.
#pragma once

#include <string>

// The program file's name without folder or extension ("megachow"), or
// "megachow" when the system does not say. Called on the game thread.
std::string programFileName();
