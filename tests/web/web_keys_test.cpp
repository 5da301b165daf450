// The browser edition's key tables: KeyboardEvent codes as set-1 scan codes,
// the key-queue entries of key presses, and the presses left to the browser.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

#include "web_keys.h"

namespace {

// A `setOne` of 0 marks a name that must have no scan code.
struct ScanCase {
    const char* code;
    int setOne;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// `ScanCase`. A failing case is then reported with its key name.
void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.code; }

class SetOneCodes : public ::testing::TestWithParam<ScanCase> {};

// The two lookups are chained with no check between them, so `setOneScanCode` has to accept
// whatever `keyNumber` gives for an unknown name, and turn it into 0.
TEST_P(SetOneCodes, MapTheKeysAsTheDesktopDoes) {
    EXPECT_EQ(setOneScanCode(keyNumber(GetParam().code)), GetParam().setOne);
}

// Codes may repeat: Enter and NumpadEnter both give 0x1C, and Delete and NumpadDecimal both give
// 0x53. A scan code therefore does not lead back to one key.
INSTANTIATE_TEST_SUITE_P(Table, SetOneCodes, ::testing::Values(
    ScanCase{"Escape", 0x01}, ScanCase{"Digit1", 0x02}, ScanCase{"Digit0", 0x0B}, ScanCase{"Backspace", 0x0E},
    ScanCase{"Tab", 0x0F}, ScanCase{"KeyQ", 0x10}, ScanCase{"KeyP", 0x19}, ScanCase{"Enter", 0x1C},
    ScanCase{"ControlLeft", 0x1D}, ScanCase{"KeyA", 0x1E}, ScanCase{"KeyL", 0x26}, ScanCase{"ShiftLeft", 0x2A},
    ScanCase{"KeyZ", 0x2C}, ScanCase{"KeyM", 0x32}, ScanCase{"ShiftRight", 0x36}, ScanCase{"AltLeft", 0x38},
    ScanCase{"Space", 0x39}, ScanCase{"CapsLock", 0x3A}, ScanCase{"F1", 0x3B}, ScanCase{"F10", 0x44},
    ScanCase{"F11", 0x57}, ScanCase{"F12", 0x58}, ScanCase{"Numpad7", 0x47}, ScanCase{"NumpadDecimal", 0x53},
    // Keys sent with the E0 prefix report the code after it.
    ScanCase{"ArrowUp", 0x48}, ScanCase{"ArrowDown", 0x50}, ScanCase{"ArrowLeft", 0x4B},
    ScanCase{"ArrowRight", 0x4D}, ScanCase{"NumpadEnter", 0x1C}, ScanCase{"ControlRight", 0x1D},
    ScanCase{"AltRight", 0x38}, ScanCase{"Delete", 0x53}, ScanCase{"MetaLeft", 0x5B},
    // Keys no PC keyboard has, and no key.
    ScanCase{"MediaPlayPause", 0}, ScanCase{"", 0}));

// The table cases run under the suite name Table/SetOneCodes, so this plain test can share the
// name without using their fixture.
TEST(SetOneCodes, EveryKeyOfTheTableHasItsOwnNameAndACodeOfSetOne) {
    std::set<int> numbers;
    for (int key = 0; key < keyCount; ++key) {
        EXPECT_GT(setOneScanCode(key), 0) << key;
        // Set 1 marks a key's release by setting bit 7 of its code, so a press code has to stay
        // below 128.
        EXPECT_LT(setOneScanCode(key), 128) << key;
    }
    // These names are checked for distinct key numbers, not distinct scan codes, because two keys
    // may rightly share a code.
    for (const char* code : {"KeyA", "KeyB", "Semicolon", "Quote", "Backquote", "Backslash", "IntlBackslash",
                             "NumpadMultiply", "ContextMenu", "Pause", "IntlRo", "IntlYen"}) {
        const int key = keyNumber(code);
        EXPECT_GE(key, 0) << code;
        // `insert` reports false when the number is already in the set, which catches two names
        // that lead to the same key.
        EXPECT_TRUE(numbers.insert(key).second) << code;
    }
}

struct PressCase {
    const char* what;
    // The values run: physical key, the text or name it produces, then Ctrl, Alt and Meta. Ctrl+C
    // is thus {"KeyC", "c", true, false, false}.
    KeyPress press;
    KeyQueueEntry::Kind kind;
    int code;
};

void PrintTo(const PressCase& c, std::ostream* os) { *os << c.what; }

class QueueEntries : public ::testing::TestWithParam<PressCase> {};

TEST_P(QueueEntries, AreWhatTheTypedLineAndTheScreensRead) {
    const KeyQueueEntry entry = keyQueueEntry(GetParam().press);
    EXPECT_EQ(entry.kind, GetParam().kind);
    // An entry of kind `none` carries no code worth comparing, so the 0 in those rows is only a
    // filler.
    if (entry.kind != KeyQueueEntry::Kind::none) EXPECT_EQ(entry.code, GetParam().code);
}

using Kind = KeyQueueEntry::Kind;

// The produced text decides as well as the key: Numpad8 with "8" is typed, but with "ArrowUp" it
// is extended 'H'. Text comes as UTF-8, so the bytes C3 A9 are U+00E9, which is 0x82 in code page
// 437. Ctrl with a letter gives its place in the alphabet, so C gives 3, yet Ctrl and Alt together
// are AltGr and leave '@' as it is. Extended codes mostly equal the scan code ('H' is 0x48, ';' is
// 0x3B), but F12 queues 0x86, not 0x58.
INSTANTIATE_TEST_SUITE_P(Table, QueueEntries, ::testing::Values(
    PressCase{"a letter", {"KeyA", "a", false, false, false}, Kind::typed, 'a'},
    PressCase{"a shifted letter", {"KeyA", "A", false, false, false}, Kind::typed, 'A'},
    PressCase{"a digit", {"Digit1", "1", false, false, false}, Kind::typed, '1'},
    PressCase{"the point", {"Period", ".", false, false, false}, Kind::typed, '.'},
    PressCase{"a keypad digit with Num Lock", {"Numpad8", "8", false, false, false}, Kind::typed, '8'},
    PressCase{"an accented letter", {"Quote", "\xC3\xA9", false, false, false}, Kind::typed, 0x82},
    PressCase{"AltGr's @", {"KeyQ", "@", true, true, false}, Kind::typed, '@'},
    PressCase{"Enter", {"Enter", "Enter", false, false, false}, Kind::typed, 13},
    PressCase{"keypad Enter", {"NumpadEnter", "Enter", false, false, false}, Kind::typed, 13},
    PressCase{"Backspace", {"Backspace", "Backspace", false, false, false}, Kind::typed, 8},
    PressCase{"Tab", {"Tab", "Tab", false, false, false}, Kind::typed, 9},
    PressCase{"Escape", {"Escape", "Escape", false, false, false}, Kind::typed, 27},
    PressCase{"Ctrl+C", {"KeyC", "c", true, false, false}, Kind::typed, 3},
    PressCase{"the up arrow", {"ArrowUp", "ArrowUp", false, false, false}, Kind::extended, 'H'},
    PressCase{"Page Down", {"PageDown", "PageDown", false, false, false}, Kind::extended, 'Q'},
    PressCase{"F1", {"F1", "F1", false, false, false}, Kind::extended, ';'},
    PressCase{"F12", {"F12", "F12", false, false, false}, Kind::extended, 0x86},
    PressCase{"keypad 8 without Num Lock", {"Numpad8", "ArrowUp", false, false, false}, Kind::extended, 'H'},
    PressCase{"keypad 5 without Num Lock", {"Numpad5", "Clear", false, false, false}, Kind::none, 0},
    PressCase{"a dead key", {"BracketLeft", "Dead", false, false, false}, Kind::none, 0},
    PressCase{"Shift alone", {"ShiftLeft", "Shift", false, false, false}, Kind::none, 0},
    PressCase{"Meta with a letter", {"KeyR", "r", false, false, true}, Kind::none, 0},
    PressCase{"a character code page 437 lacks", {"KeyE", "\xE2\x82\xAC", false, false, false}, Kind::none, 0}));

// The two answers are separate. A row with both false is a press that neither function claims.
struct ShortcutCase {
    const char* what;
    KeyPress press;
    bool fullscreen;
    bool browsers;
};

void PrintTo(const ShortcutCase& c, std::ostream* os) { *os << c.what; }

class Shortcuts : public ::testing::TestWithParam<ShortcutCase> {};

TEST_P(Shortcuts, GoToThePageOrToTheBrowser) {
    EXPECT_EQ(isFullscreenShortcut(GetParam().press), GetParam().fullscreen);
    EXPECT_EQ(browserKeepsPress(GetParam().press), GetParam().browsers);
}

// A modifier more or less changes the answer: Alt+Enter switches fullscreen, but Ctrl+Alt+Enter
// does not. Ctrl+R stays with the browser, while AltGr's @, which also reports Ctrl, does not.
// Tab, Space and Backspace must not be left to the browser, which has uses of its own for them.
// F12 is the browser's even though `keyQueueEntry` has a code for it.
INSTANTIATE_TEST_SUITE_P(Table, Shortcuts, ::testing::Values(
    ShortcutCase{"Alt+Enter", {"Enter", "Enter", false, true, false}, true, false},
    ShortcutCase{"Alt+keypad Enter", {"NumpadEnter", "Enter", false, true, false}, true, false},
    ShortcutCase{"Enter", {"Enter", "Enter", false, false, false}, false, false},
    ShortcutCase{"Backspace", {"Backspace", "Backspace", false, false, false}, false, false},
    ShortcutCase{"Space", {"Space", " ", false, false, false}, false, false},
    ShortcutCase{"Tab", {"Tab", "Tab", false, false, false}, false, false},
    ShortcutCase{"Escape", {"Escape", "Escape", false, false, false}, false, false},
    ShortcutCase{"AltGr's @", {"KeyQ", "@", true, true, false}, false, false},
    ShortcutCase{"Ctrl+R", {"KeyR", "r", true, false, false}, false, true},
    ShortcutCase{"Ctrl+Alt+Enter", {"Enter", "Enter", true, true, false}, false, false},
    ShortcutCase{"Meta+Q", {"KeyQ", "q", false, false, true}, false, true},
    ShortcutCase{"F5", {"F5", "F5", false, false, false}, false, true},
    ShortcutCase{"F11", {"F11", "F11", false, false, false}, false, true},
    ShortcutCase{"F12", {"F12", "F12", false, false, false}, false, true}));

}  // namespace
