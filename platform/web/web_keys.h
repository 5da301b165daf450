// The keyboard of the browser edition: KeyboardEvent.code as PC set-1 scan
// codes, the key-queue entries that a key press makes, and which presses the
// browser keeps for itself.
#pragma once

#include <cstdint>
#include <string_view>

// The keys of the table, numbered 0 to keyCount - 1, for telling apart two
// keys that share a scan code.
inline constexpr int keyCount = 110;

// The table's number of a KeyboardEvent.code, or -1 for a key it lacks.
int keyNumber(std::string_view code);

// The set-1 scan code (1 to 127) of a key of the table. Keys that set 1 sends
// with an E0 prefix report the code after the prefix: the arrows and the
// block above them share the keypad's codes, NumpadEnter is Enter's 0x1C,
// the right Ctrl and Alt the left ones' 0x1D and 0x38.
int setOneScanCode(int keyNumber);

// What a key press puts on the key queue.
struct KeyQueueEntry {
    enum class Kind { none, typed, extended } kind;
    std::uint8_t code;  // the character, or the letter after character 255
};

// The key press of a KeyboardEvent: its code, its key (the character it
// types, or the name of a key that types none) and the modifiers held.
struct KeyPress {
    std::string_view code;
    std::string_view key;
    bool ctrl;
    bool alt;
    bool meta;
};

// Called by the page's service for each key press, repeats included: Enter,
// Backspace, Tab and Escape as their codes, cursor and function keys as
// character 255 and their set-1 code (F11 0x85, F12 0x86; the keypad's while
// it types no digit), Ctrl with a letter as codes 1 to 26, and a typed
// character as its code-page-437 character.
KeyQueueEntry keyQueueEntry(const KeyPress& press);

// Alt+Enter: the page's own fullscreen switch, which the game never sees.
bool isFullscreenShortcut(const KeyPress& press);

// Whether the browser keeps its own use of the press: its shortcuts with
// Ctrl or Meta (but AltGr, which browsers report as Ctrl with Alt) and the
// function keys (F5 reloads, F11 is the browser's fullscreen, F12 its tools).
// The game still sees these keys; every other press is the game's alone, so
// that Backspace, Tab, Space and the arrows do not move the page.
bool browserKeepsPress(const KeyPress& press);
