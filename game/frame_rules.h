// The rules of one frame: feeding, level completion, the blast trigger, bites
// and the loss, and the game-over screen.
#pragma once

// Applies the rules once, at the start of a frame. May run the between-levels
// screen and the next level's set-up, fire the blast, or end the game.
void applyFrameRules();

// Shows the game-over message and ends the program on the first key held.
[[noreturn]] void showGameOver();
