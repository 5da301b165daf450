// The one table from the machine's keys to set-1 scan codes.
#include "key_codes.h"

#include <initializer_list>

namespace {

// Usages 0x04 to 0x65 in their order, as set-1 codes.
constexpr std::uint8_t mainKeys[] = {
    // a to z
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,
    // 1 to 9, 0
    0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B,
    // Enter, Escape, Backspace, Tab, Space, - = [ ] \, the non-US # (the ISO
    // key left of Enter, which shares \'s code), ; ' ` , . /, Caps Lock
    0x1C, 0x01, 0x0E, 0x0F, 0x39, 0x0C, 0x0D, 0x1A, 0x1B, 0x2B, 0x2B, 0x27, 0x28, 0x29, 0x33, 0x34, 0x35, 0x3A,
    // F1 to F12
    0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40, 0x41, 0x42, 0x43, 0x44, 0x57, 0x58,
    // Print Screen, Scroll Lock, Pause; Insert, Home, Page Up, Delete, End,
    // Page Down; right, left, down, up
    0x37, 0x46, 0x45, 0x52, 0x47, 0x49, 0x53, 0x4F, 0x51, 0x4D, 0x4B, 0x50, 0x48,
    // Num Lock, keypad / * - + Enter, keypad 1 to 9, 0 and the point
    0x45, 0x35, 0x37, 0x4A, 0x4E, 0x1C, 0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49, 0x52, 0x53,
    // the ISO key right of left Shift, the menu key
    0x56, 0x5D,
};
constexpr int firstMainKey = 0x04;

// Usages 0x87 to 0x8B: the Japanese keyboard's Ro, Kana, Yen, Convert, NonConvert.
constexpr std::uint8_t japaneseKeys[] = {0x73, 0x70, 0x7D, 0x79, 0x7B};
constexpr int firstJapaneseKey = 0x87;

// Usages 0xE0 to 0xE7: left Ctrl, Shift, Alt, logo; right Ctrl, Shift, Alt, logo.
constexpr std::uint8_t modifierKeys[] = {0x1D, 0x2A, 0x38, 0x5B, 0x1D, 0x36, 0x38, 0x5C};
constexpr int firstModifierKey = 0xE0;

template <int N>
int codeIn(const std::uint8_t (&keys)[N], int first, int usage) {
    return usage >= first && usage < first + N ? keys[usage - first] : -1;
}

}  // namespace

int setOneScanCode(int usage) {
    for (int code : {codeIn(mainKeys, firstMainKey, usage), codeIn(japaneseKeys, firstJapaneseKey, usage),
                     codeIn(modifierKeys, firstModifierKey, usage)}) {
        if (code >= 0) return code;
    }
    return 0;
}

std::uint8_t extendedKeyLetter(int usage, bool numLock) {
    if (usage == hidUsage::f11) return 0x85;
    if (usage == hidUsage::f12) return 0x86;
    const bool functionKey = usage >= hidUsage::f1 && usage <= hidUsage::f10;
    const bool cursorKey = usage >= hidUsage::insert && usage <= hidUsage::up;
    // Without Num Lock the keypad's digits and point are the cursor block; 5 types nothing.
    const bool keypadCursorKey = !numLock && usage >= hidUsage::keypad1 && usage <= hidUsage::keypadPoint &&
                                 usage != hidUsage::keypad5;
    return functionKey || cursorKey || keypadCursorKey ? static_cast<std::uint8_t>(setOneScanCode(usage)) : 0;
}
