// Starting levels: the start and between-levels screens, the wait for the
// player, the level's numbers, and the placing of kilotwerps and chow.
#pragma once

#include <cstdint>

// Shows the screen of level n (the start screen for 1, the between-levels
// screen otherwise), waits for a key, a mouse button or a close request, and
// sets level n up. Returns once the level is ready to play.
void startLevel(std::int32_t n);

// Places twerps entries 0 to count - 1 at random, each at least 80 pixels
// from the pointer.
void placeKilotwerps(std::int32_t count);

// Places chow entries 0 to count - 1 at random.
void placeChow(std::int32_t count);

// Returns once no key and no mouse button is held.
void waitForRelease();

// Whether any key of scan codes 0 to 127 is held; the scan stops at the first.
bool isAnyKeyHeld();
