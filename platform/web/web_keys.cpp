// Key tables of the browser edition.
#include "web_keys.h"

#include "code_page_437.h"
#include "graphics.h"

namespace {

// A row's position in the table is its key number, so reordering rows renumbers keys. setOne alone
// does not identify a key: Enter and NumpadEnter both have 0x1C.
struct KeyCode {
    std::string_view code;
    std::uint8_t setOne;
};

constexpr KeyCode keyCodes[] = {
    {"Escape", 0x01}, {"Digit1", 0x02}, {"Digit2", 0x03}, {"Digit3", 0x04}, {"Digit4", 0x05}, {"Digit5", 0x06},
    {"Digit6", 0x07}, {"Digit7", 0x08}, {"Digit8", 0x09}, {"Digit9", 0x0A}, {"Digit0", 0x0B}, {"Minus", 0x0C},
    {"Equal", 0x0D}, {"Backspace", 0x0E}, {"Tab", 0x0F}, {"KeyQ", 0x10}, {"KeyW", 0x11}, {"KeyE", 0x12},
    {"KeyR", 0x13}, {"KeyT", 0x14}, {"KeyY", 0x15}, {"KeyU", 0x16}, {"KeyI", 0x17}, {"KeyO", 0x18},
    {"KeyP", 0x19}, {"BracketLeft", 0x1A}, {"BracketRight", 0x1B}, {"Enter", 0x1C}, {"ControlLeft", 0x1D},
    {"KeyA", 0x1E}, {"KeyS", 0x1F}, {"KeyD", 0x20}, {"KeyF", 0x21}, {"KeyG", 0x22}, {"KeyH", 0x23},
    {"KeyJ", 0x24}, {"KeyK", 0x25}, {"KeyL", 0x26}, {"Semicolon", 0x27}, {"Quote", 0x28}, {"Backquote", 0x29},
    {"ShiftLeft", 0x2A}, {"Backslash", 0x2B}, {"KeyZ", 0x2C}, {"KeyX", 0x2D}, {"KeyC", 0x2E}, {"KeyV", 0x2F},
    {"KeyB", 0x30}, {"KeyN", 0x31}, {"KeyM", 0x32}, {"Comma", 0x33}, {"Period", 0x34}, {"Slash", 0x35},
    {"ShiftRight", 0x36}, {"NumpadMultiply", 0x37}, {"AltLeft", 0x38}, {"Space", 0x39}, {"CapsLock", 0x3A},
    {"F1", 0x3B}, {"F2", 0x3C}, {"F3", 0x3D}, {"F4", 0x3E}, {"F5", 0x3F}, {"F6", 0x40}, {"F7", 0x41},
    {"F8", 0x42}, {"F9", 0x43}, {"F10", 0x44}, {"NumLock", 0x45}, {"ScrollLock", 0x46}, {"Numpad7", 0x47},
    {"Numpad8", 0x48}, {"Numpad9", 0x49}, {"NumpadSubtract", 0x4A}, {"Numpad4", 0x4B}, {"Numpad5", 0x4C},
    {"Numpad6", 0x4D}, {"NumpadAdd", 0x4E}, {"Numpad1", 0x4F}, {"Numpad2", 0x50}, {"Numpad3", 0x51},
    {"Numpad0", 0x52}, {"NumpadDecimal", 0x53}, {"IntlBackslash", 0x56}, {"F11", 0x57}, {"F12", 0x58},
    {"KanaMode", 0x70}, {"IntlRo", 0x73}, {"Convert", 0x79}, {"NonConvert", 0x7B}, {"IntlYen", 0x7D},
    // Sent with the E0 prefix.
    {"NumpadEnter", 0x1C}, {"ControlRight", 0x1D}, {"NumpadDivide", 0x35}, {"PrintScreen", 0x37},
    {"AltRight", 0x38}, {"Home", 0x47}, {"ArrowUp", 0x48}, {"PageUp", 0x49}, {"ArrowLeft", 0x4B},
    {"ArrowRight", 0x4D}, {"End", 0x4F}, {"ArrowDown", 0x50}, {"PageDown", 0x51}, {"Insert", 0x52},
    {"Delete", 0x53}, {"MetaLeft", 0x5B}, {"MetaRight", 0x5C}, {"ContextMenu", 0x5D},
    // Pause sends E1 1D 45.
    {"Pause", 0x45},
};
// The header's keyCount bounds the loops here and sizes the held-key array in web_service.cpp, so
// a row added or removed must change it too.
static_assert(sizeof keyCodes / sizeof keyCodes[0] == keyCount);

// The keys that type no character and put character 255 and their code on
// the queue; the keypad's digits and point join them while they type none.
constexpr std::string_view cursorAndFunctionKeys[] = {
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "Home", "ArrowUp", "PageUp", "ArrowLeft",
    "ArrowRight", "End", "ArrowDown", "PageDown", "Insert", "Delete",
};
// Numpad5 is not listed, so when it types no character it queues nothing.
constexpr std::string_view keypadCursorKeys[] = {
    "Numpad7", "Numpad8", "Numpad9", "Numpad4", "Numpad6", "Numpad1", "Numpad2", "Numpad3", "Numpad0", "NumpadDecimal",
};

template <std::size_t N>
bool isOneOf(std::string_view code, const std::string_view (&codes)[N]) {
    for (std::string_view c : codes) {
        if (c == code) return true;
    }
    return false;
}

// The one Unicode code point of a key's UTF-8 text, or 0 when the key names
// no single character ("Enter", "Dead", "ArrowUp").
std::uint32_t onlyCodePoint(std::string_view utf8) {
    if (utf8.empty()) return 0;
    const auto lead = static_cast<unsigned char>(utf8[0]);
    // The first byte tells the length of the whole sequence; a continuation byte (0x80 to 0xBF)
    // cannot come first and gives 0. The size must match exactly, which is how names drop out:
    // "Enter" starts with a one-byte character but has five bytes.
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || utf8.size() != length) return 0;
    // The mask keeps the lead byte's payload bits. For é, bytes C3 A9, the length is 2 and the
    // mask 0x1F, leaving 3; the loop then makes 3 * 64 + 0x29 = 0xE9.
    std::uint32_t codePoint = length == 1 ? lead : lead & (0x7Fu >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(utf8[i]);
        if ((next & 0xC0) != 0x80) return 0;
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    return codePoint;
}

// Goes by the shape of the name, not the table, so F13 counts as well although keyNumber gives -1
// for it.
bool isFunctionKey(std::string_view code) {
    return code.size() >= 2 && code.size() <= 3 && code[0] == 'F' && code[1] >= '1' && code[1] <= '9';
}

}  // namespace

int keyNumber(std::string_view code) {
    for (int i = 0; i < keyCount; ++i) {
        if (keyCodes[i].code == code) return i;
    }
    return -1;
}

// Numbers out of range give 0, so keyNumber's -1 can be passed straight in.
int setOneScanCode(int keyNumber) { return keyNumber >= 0 && keyNumber < keyCount ? keyCodes[keyNumber].setOne : 0; }

KeyQueueEntry keyQueueEntry(const KeyPress& press) {
    using Kind = KeyQueueEntry::Kind;
    const std::string_view code = press.code;
    // These named keys are settled before the modifiers are looked at, so Ctrl or Meta held with
    // them changes nothing.
    if (code == "Enter" || code == "NumpadEnter") return {Kind::typed, enterKeyCode};
    if (code == "Backspace") return {Kind::typed, backspaceKeyCode};
    if (code == "Tab") return {Kind::typed, tabKeyCode};
    if (code == "Escape") return {Kind::typed, escapeKeyCode};
    // F11 and F12 queue codes other than their scan codes in the table (0x57 and 0x58), so they
    // are kept out of cursorAndFunctionKeys and answered here.
    if (code == "F11") return {Kind::extended, 0x85};
    if (code == "F12") return {Kind::extended, 0x86};
    const std::uint32_t typed = onlyCodePoint(press.key);
    // Numpad8 with key "8" has typed = 0x38 and goes on to be queued as a character; with key
    // "ArrowUp" typed is 0 and it queues 0x48, the same as the arrow key.
    if (isOneOf(code, cursorAndFunctionKeys) || (isOneOf(code, keypadCursorKeys) && typed == 0)) {
        return {Kind::extended, static_cast<std::uint8_t>(setOneScanCode(keyNumber(code)))};
    }
    // AltGr arrives as Ctrl with Alt; taken for plain Ctrl, the characters it types would be lost
    // in the branch below.
    const bool altGr = press.ctrl && press.alt;
    if (press.ctrl && !altGr) {
        // Ctrl with c gives 'c' - 'a' + 1 = 3, and the capital gives the same, so Shift and Caps
        // Lock do not matter. Ctrl with anything else that gets this far queues nothing.
        if (typed >= 'a' && typed <= 'z') return {Kind::typed, static_cast<std::uint8_t>(typed - 'a' + 1)};
        if (typed >= 'A' && typed <= 'Z') return {Kind::typed, static_cast<std::uint8_t>(typed - 'A' + 1)};
        return {Kind::none, 0};
    }
    // Alt alone is not tested, so a character typed with it is still queued.
    if (press.meta || typed == 0) return {Kind::none, 0};
    const std::uint8_t character = codePage437(typed);
    // A 0 from codePage437 counts as no character, so nothing is queued for it.
    return character != 0 ? KeyQueueEntry{Kind::typed, character} : KeyQueueEntry{Kind::none, 0};
}

// The key-down callback has to ask this before keyQueueEntry, which ignores Alt for Enter and
// would queue an Enter. Ruling out Ctrl keeps AltGr with Enter an ordinary Enter.
bool isFullscreenShortcut(const KeyPress& press) {
    return press.alt && !press.ctrl && !press.meta && (press.code == "Enter" || press.code == "NumpadEnter");
}

// The key-down and key-up callbacks return the opposite of this, since EM_TRUE there stops the
// browser's own action. It has no say in what is queued: Ctrl with a letter is both kept by the
// browser and put on the queue.
bool browserKeepsPress(const KeyPress& press) {
    const bool altGr = press.ctrl && press.alt;
    return ((press.ctrl && !altGr) || press.meta) || isFunctionKey(press.code);
}
