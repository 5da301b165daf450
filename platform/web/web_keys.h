// The keyboard of the browser edition: KeyboardEvent.code as the USB HID
// usage it names, and which presses the browser keeps for itself.
#pragma once

#include <string_view>

// The KeyboardEvent.code names the browser edition knows, with their usages.
struct KeyName {
    std::string_view code;
    int usage;
};
inline constexpr int keyCount = 110;
extern const KeyName keyNames[keyCount];

// The usage of a KeyboardEvent.code, or 0 for a key the page does not know.
int hidUsageOf(std::string_view code);

// Whether a KeyboardEvent.key is one character (the text the key types)
// rather than the name of a key that types none ("Enter", "Dead", "ArrowUp").
bool typesOneCharacter(std::string_view key);

// A KeyboardEvent: its code, its key and the modifiers held.
struct KeyPress {
    std::string_view code;
    std::string_view key;
    bool ctrl;
    bool alt;
    bool meta;
};

// Whether the press types its key as text: a key that is one character
// types it, but with Ctrl (not AltGr, reported as Ctrl with Alt) or Meta,
// the browser's shortcuts and the game's control codes.
bool typesText(const KeyPress& press);

// Whether the browser keeps its own use of the press, which the game sees
// too: its shortcuts with Ctrl or Meta (but AltGr, reported as Ctrl with
// Alt) and the function keys (F5 reloads, F11 is its fullscreen, F12 its
// tools). Every other press is the game's alone, so that Backspace, Tab,
// Space and the arrows do not move the page.
bool browserKeepsPress(const KeyPress& press);
