// What a back end may call in the shared platform code: the only way it
// reaches the shared state. Input goes in, the shown page comes out. Each
// function takes the shared lock for itself and returns with it released,
// so a back end never holds it; call these from one thread: the window's
// service thread, or the game thread where a back end has no other (the
// scripted one, from backendPoll).
#pragma once

#include <cstdint>

#include "graphics.h"

// ---- Input, from the thread that takes it in, as the machine gives it ----

// The modifiers down at a key press, as the machine reports them.
struct KeyModifiers {
    bool ctrl;
    bool alt;
    bool numLock;  // the keypad types digits
};

// A key down, by its USB HID usage on the keyboard page (SDL's scancodes are
// these; a browser's KeyboardEvent.code names them), `repeat` when the
// machine repeats a key held. `letter` is the letter 'a' to 'z' the key types
// on the player's keyboard layout, or 0. The key is held, as its set-1 scan
// code, while it or any key sharing the code is down (both Ctrl keys, keypad 8
// and the up arrow). A press is reported to the game until it has looked at
// the key once (or, in play, a frame has gone by), however soon the release
// follows. A modifier (Shift, Ctrl, Alt, the logo keys) down alone is held
// back: reported when another key of the game goes down while it is held, or,
// pressed and released alone, on its release. Every press, repeats too, puts
// on the key queue what it types that is not text: Enter, Backspace, Tab and
// Escape as their codes, cursor and function keys as character 255 and
// their set-1 code (F11 0x85, F12 0x86; the keypad's while Num Lock is off),
// Ctrl with a letter as codes 1 to 26.
void keyDown(int usage, bool repeat, KeyModifiers modifiers, char letter);

// The key of this usage up.
void keyUp(int usage);

// Text typed, in UTF-8: each character onto the key queue as its code-page-437
// character (one it lacks is dropped), the oldest entry dropped when it is full.
void textTyped(const char* utf8);

// A window shortcut (Alt+Enter, F11) was taken: its key is not passed on as
// a key of the game, and the modifiers held back now never reach the game.
void windowShortcutTaken();

// The window lost the focus: every key released, the pointer off.
void focusLost();

// The window's close button: 255 and "X" onto the key queue.
void closeRequested();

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
