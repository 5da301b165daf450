// The browser's names of the keys.
#include "web_keys.h"

// In the order of the usages.
const KeyName keyNames[keyCount] = {
    {"KeyA", 0x04}, {"KeyB", 0x05}, {"KeyC", 0x06}, {"KeyD", 0x07}, {"KeyE", 0x08}, {"KeyF", 0x09}, {"KeyG", 0x0A},
    {"KeyH", 0x0B}, {"KeyI", 0x0C}, {"KeyJ", 0x0D}, {"KeyK", 0x0E}, {"KeyL", 0x0F}, {"KeyM", 0x10}, {"KeyN", 0x11},
    {"KeyO", 0x12}, {"KeyP", 0x13}, {"KeyQ", 0x14}, {"KeyR", 0x15}, {"KeyS", 0x16}, {"KeyT", 0x17}, {"KeyU", 0x18},
    {"KeyV", 0x19}, {"KeyW", 0x1A}, {"KeyX", 0x1B}, {"KeyY", 0x1C}, {"KeyZ", 0x1D}, {"Digit1", 0x1E},
    {"Digit2", 0x1F}, {"Digit3", 0x20}, {"Digit4", 0x21}, {"Digit5", 0x22}, {"Digit6", 0x23}, {"Digit7", 0x24},
    {"Digit8", 0x25}, {"Digit9", 0x26}, {"Digit0", 0x27}, {"Enter", 0x28}, {"Escape", 0x29}, {"Backspace", 0x2A},
    {"Tab", 0x2B}, {"Space", 0x2C}, {"Minus", 0x2D}, {"Equal", 0x2E}, {"BracketLeft", 0x2F},
    {"BracketRight", 0x30}, {"Backslash", 0x31}, {"Semicolon", 0x33}, {"Quote", 0x34}, {"Backquote", 0x35},
    {"Comma", 0x36}, {"Period", 0x37}, {"Slash", 0x38}, {"CapsLock", 0x39}, {"F1", 0x3A}, {"F2", 0x3B},
    {"F3", 0x3C}, {"F4", 0x3D}, {"F5", 0x3E}, {"F6", 0x3F}, {"F7", 0x40}, {"F8", 0x41}, {"F9", 0x42},
    {"F10", 0x43}, {"F11", 0x44}, {"F12", 0x45}, {"PrintScreen", 0x46}, {"ScrollLock", 0x47}, {"Pause", 0x48},
    {"Insert", 0x49}, {"Home", 0x4A}, {"PageUp", 0x4B}, {"Delete", 0x4C}, {"End", 0x4D}, {"PageDown", 0x4E},
    {"ArrowRight", 0x4F}, {"ArrowLeft", 0x50}, {"ArrowDown", 0x51}, {"ArrowUp", 0x52}, {"NumLock", 0x53},
    {"NumpadDivide", 0x54}, {"NumpadMultiply", 0x55}, {"NumpadSubtract", 0x56}, {"NumpadAdd", 0x57},
    {"NumpadEnter", 0x58}, {"Numpad1", 0x59}, {"Numpad2", 0x5A}, {"Numpad3", 0x5B}, {"Numpad4", 0x5C},
    {"Numpad5", 0x5D}, {"Numpad6", 0x5E}, {"Numpad7", 0x5F}, {"Numpad8", 0x60}, {"Numpad9", 0x61},
    {"Numpad0", 0x62}, {"NumpadDecimal", 0x63}, {"IntlBackslash", 0x64}, {"ContextMenu", 0x65},
    {"IntlRo", 0x87}, {"KanaMode", 0x88}, {"IntlYen", 0x89}, {"Convert", 0x8A}, {"NonConvert", 0x8B},
    {"ControlLeft", 0xE0}, {"ShiftLeft", 0xE1}, {"AltLeft", 0xE2}, {"MetaLeft", 0xE3}, {"ControlRight", 0xE4},
    {"ShiftRight", 0xE5}, {"AltRight", 0xE6}, {"MetaRight", 0xE7},
};
namespace {

// The length is tested first, so a short or empty code is never indexed past its end. Requiring a
// digit from 1 to 9 after the F turns away "Fn", while "F5" and "F10" both pass.
bool isFunctionKey(std::string_view code) {
    return code.size() >= 2 && code.size() <= 3 && code[0] == 'F' && code[1] >= '1' && code[1] <= '9';
}

}  // namespace

// Scans the table for an exact, case-sensitive match. The lowest usage in it is 0x04, so 0 cannot
// be mistaken for a listed key.
int hidUsageOf(std::string_view code) {
    for (const KeyName& key : keyNames) {
        if (key.code == code) return key.usage;
    }
    return 0;
}

bool typesOneCharacter(std::string_view key) {
    int characters = 0;
    // In UTF-8 every byte of a character after its first has 10 as its top bits, so counting the
    // other bytes counts code points. "é" is C3 A9: C3 counts, A9 does not, giving 1. "Enter"
    // gives 5 and an empty key 0, so neither passes.
    for (char byte : key) characters += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    return characters == 1;
}

bool typesText(const KeyPress& press) {
    const bool altGr = press.ctrl && press.alt;
    // With AltGr both ctrl and alt are set, so an "@" typed that way passes, while Ctrl+C does
    // not. Meta rules the press out even together with AltGr.
    return typesOneCharacter(press.key) && !(press.ctrl && !altGr) && !press.meta;
}

bool browserKeepsPress(const KeyPress& press) {
    const bool altGr = press.ctrl && press.alt;
    // The key handlers return false to the browser when this is true. AltGr is excepted here as in
    // typesText, so a character it types goes to the game alone; a function key is kept whatever
    // modifiers are held.
    return ((press.ctrl && !altGr) || press.meta) || isFunctionKey(press.code);
}
