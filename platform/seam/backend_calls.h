// What a back end may call in the shared platform code: the only way it
// reaches the shared state. Input goes in, the shown page comes out. Each
// function takes the shared lock for itself and returns with it released,
// so a back end never holds it; call these from one thread: the window's
// service thread, or the game thread where a back end has no other (the
// scripted one, from backendPoll).
#pragma once

#include <cstdint>

#include "graphics.h"

// ---- Input, from the thread that takes it in ----

// A key of this set-1 scan code (0 to 127) held or released; other codes are
// ignored. A press is reported to the game until it has looked at the key
// once (or, in play, a frame has gone by), however soon the release follows. A modifier (Shift, Ctrl, Alt, the
// logo keys) down alone is held back: reported when another key of the game
// goes down while it is held, or, pressed and released alone, on its release.
void setKeyHeld(int scanCode, bool held);

// A window shortcut (Alt+Enter, F11) was taken: its key is not passed on as
// a key of the game, and the modifiers held back now never reach the game.
void takeWindowShortcut();

// Every key released, as when the window loses the focus.
void releaseAllKeys();

// A typed character code onto the key queue, dropping the oldest entry when it is full.
void queueTypedKey(std::uint8_t code);

// Character 255 and a letter onto the key queue, for cursor and function keys.
void queueExtendedKey(std::uint8_t letter);

// The close request onto the key queue, when the window's close button is pressed.
void queueCloseRequest();

// The pointer over the active window: position in picture pixels, wheel
// notches since the window opened, the button bits down now. A button
// pressed is reported until the game has looked at the pointer once, however
// soon it comes up again.
void setPointer(int x, int y, int wheel, int buttons);

// The pointer off the window, or the window not the active one: all -1.
void setPointerOff();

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
