// The keyboard of the window back end: SDL's key numbers as PC set-1 scan
// codes, and the key-queue entries that typing makes.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "code_page_437.h"

// The set-1 scan code (1 to 127) of an SDL scancode, or 0 for a key with none.
// Keys that set 1 sends with an E0 prefix report the code after the prefix:
// the arrows and the block above them share the keypad's codes, keypad Enter
// is Enter's 0x1C, keypad / is /'s 0x35, right Ctrl and right Alt are the left
// ones' 0x1D and 0x38, Print Screen is 0x37; Pause reports 0x45.
int setOneScanCode(SDL_Scancode scancode);

// The letter that follows character 255 in the key queue for a cursor or
// function key (the key's set-1 code; F11 and F12 give 0x85 and 0x86), or 0
// for a key that is not one of them. Keypad keys count while Num Lock is off.
std::uint8_t extendedKeyLetter(SDL_Scancode scancode, bool numLock);
