// The keyboard of the browser edition: KeyboardEvent.code as the USB HID
// usage it names, and which presses the browser keeps for itself.
#pragma once

#include <string_view>

// The KeyboardEvent.code names the browser edition knows, each with its usage.
struct KeyName {
    std::string_view code;
    int usage;
};
inline constexpr int keyCount = 110;
extern const KeyName keyNames[keyCount];

// The USB HID usage of a KeyboardEvent.code, or 0 for a key it lacks.
int hidUsageOf(std::string_view code);

// Whether a KeyboardEvent.key is one character (the text the key types)
// rather than the name of a key that types none ("Enter", "Dead", "ArrowUp").
bool typesOneCharacter(std::string_view key);

// The key press of a KeyboardEvent: its code, its key (the character it
// types, or the name of a key that types none) and the modifiers held.
struct KeyPress {
    std::string_view code;
    std::string_view key;
    bool ctrl;
    bool alt;
    bool meta;
};

// Alt+Enter: the page's own fullscreen switch, which the game never sees.
bool isFullscreenShortcut(const KeyPress& press);

// Whether the browser keeps its own use of the press: its shortcuts with
// Ctrl or Meta (but AltGr, which browsers report as Ctrl with Alt) and the
// function keys (F5 reloads, F11 is the browser's fullscreen, F12 its tools).
// The game still sees these keys; every other press is the game's alone, so
// that Backspace, Tab, Space and the arrows do not move the page.
bool browserKeepsPress(const KeyPress& press);
