// The game's entry: start-up, then the frame loop.
#pragma once

// Opens the window, asks for the difficulty, shows the start screen and sets
// level 1 up, ready for the first frame.
void startUp();

// One frame: the rules, the movement, the picture, the FPS line and the page
// flip. Ends the program when Escape is held at its end.
void runFrame();

// Runs the whole game: start-up, then frames until the program ends.
[[noreturn]] void runGame();
