// The keys and the key queue as the shared input code keeps them, below the
// machine's events of backend_calls.h. Called with serviceLock held.
#pragma once

#ifndef MEGACHOW_SHARED_PLATFORM
#error "the key state is the shared code's own: a back end uses backend_calls.h"
#endif

#include <cstdint>

// A key of this set-1 scan code (0 to 127) held or released; other codes are
// ignored. The rules of the press reported until looked at, and of the
// modifier held back, are here.
void setKeyHeld(int scanCode, bool held);

// A plain character code, or character 255 and a letter, onto the key queue,
// dropping the oldest entry when it is full.
void queueTypedKey(std::uint8_t code);
void queueExtendedKey(std::uint8_t letter);

// A key of this set-1 code down again that was down before the focus went:
// held, but never reported, nor is its release.
void holdKeyUnreported(int scanCode);

// Every key up, as when the window loses the focus: a press not yet looked
// at is still reported once, a modifier held back never.
void releaseAllKeys();

// The modifiers held back so far never reach the game, as after a shortcut.
void spendHeldBackModifiers();
