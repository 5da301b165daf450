// What a back end may call in the shared platform code: the only way it
// reaches the shared state. Each function takes the shared lock for itself
// and returns with it released, so a back end never holds it and may call
// these from any one thread: the window's service thread for input and
// showing, the game thread for everything the scripted back end does.
#pragma once

#include <cstdint>

#include "graphics.h"

// ---- Input, from the thread that takes it in ----

// A key of this set-1 scan code (0 to 127) held or released; other codes are ignored.
void setKeyHeld(int scanCode, bool held);

// Every key released, as when the window loses the focus.
void releaseAllKeys();

// A typed character code onto the key queue, dropping the oldest entry when it is full.
void queueTypedKey(std::uint8_t code);

// Character 255 and a letter onto the key queue, for cursor and function keys.
void queueExtendedKey(std::uint8_t letter);

// The close request onto the key queue, when the window's close button is pressed.
void queueCloseRequest();

// The pointer over the active window: position in picture pixels, wheel
// notches since the window opened, button bits.
void setPointer(int x, int y, int wheel, int buttons);

// The pointer off the window, or the window not the active one: all -1.
void setPointerOff();

// ---- The game's polls, from the back end's isKeyDown, readMouse and readKeyCode ----

// -1 while the key of this scan code is held, 0 otherwise and outside 0 to 127.
int keyHeldState(int scanCode);

// The pointer as last set.
MouseReading pointerState();

// Takes the oldest entry of the key queue as its text, or empty text.
KeyText takeQueuedKey();

// Entries waiting on the key queue.
int queuedKeyCount();

// ---- Showing a page, from the window's service thread ----

// Changes of the input state taken in so far, a count that wraps.
std::uint32_t inputChangeCount();

// Whether the shown page holds the input of this change count: flipped once
// the game has flipped to a page it drew after polling that input; notYet
// before; noFlipComing while the game draws on the shown page itself (the
// prompt and the level and game-over screens), where no flip will come.
enum class InputShown { notYet, flipped, noFlipComing };
InputShown inputShown(std::uint32_t changeCount);

// Marks the shown page as being shown and gives its 640 x 480 palette
// indices, which stay unchanged until endShowingPage: the game draws on it
// and flips onto it only once the showing has ended.
const std::uint8_t* beginShowingPage();

// Called when the page from beginShowingPage has been read.
void endShowingPage();

// ---- Random numbers, from the back end's backendRandomValue ----

// The shared generator's next 15-bit value.
int nextGeneratorValue();

// ---- The whole record, for a back end that plays a machine (the scripted one) ----

// Everything as at start: both pages 0 and blank, cursor at row 1, column 1,
// text colour 15, no key held, empty key queue, pointer off.
void resetPlatform();

// The palette indices of page 0 or 1, read on the game thread between calls.
const std::uint8_t* pagePixels(int page);

struct PageChoice {
    int work;
    int shown;
};
PageChoice pageChoice();

struct TextSettings {
    int row;
    int column;
    int colour;
};
TextSettings textSettings();
