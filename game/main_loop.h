// The entry's start-up and frame loop.
#pragma once

// Runs the whole game: start-up, then frames until the program ends.
[[noreturn]] void runGame();
