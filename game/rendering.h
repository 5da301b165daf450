// Drawing one frame: pellets, kilotwerps, blast rings, the player's ring and
// the head-up display.
#pragma once

// Draws the frame into the cleared work page. Changes no game state; leaves
// the MegaChow line's text colour in force for the texts printed after it.
void drawFrame();
