// The browser edition's keyboard: KeyboardEvent codes as the USB HID usages
// the shared key table knows, the text a key types, and the presses left to
// the browser.
#include <gtest/gtest.h>

#include <set>

#include "key_codes.h"
#include "web_keys.h"

namespace {

struct NameCase {
    const char* code;
    int usage;
};

TEST(KeyNames, NameTheUsagesThatTheDesktopHas) {
    const NameCase cases[] = {
        {"KeyA", 0x04}, {"KeyZ", 0x1D}, {"Digit1", 0x1E}, {"Digit0", 0x27}, {"Enter", 0x28}, {"Quote", 0x34},
        {"F12", 0x45}, {"ArrowUp", 0x52}, {"Numpad8", 0x60}, {"NumpadDecimal", 0x63}, {"IntlBackslash", 0x64},
        {"IntlYen", 0x89}, {"ControlRight", 0xE4}, {"MetaRight", 0xE7},
        // Keys no PC keyboard has, and no key.
        {"MediaPlayPause", 0}, {"", 0},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(hidUsageOf(c.code), c.usage);
    }
}

// Each name the page knows is a key of its own with a set-1 code: the whole
// of the shared table but the non-US # key, which browsers name Backslash.
TEST(KeyNames, EachNameIsAKeyOfItsOwnWithASetOneCode) {
    std::set<std::string_view> names;
    std::set<int> usages;
    for (const KeyName& key : keyNames) {
        SCOPED_TRACE(key.code);
        EXPECT_GT(setOneScanCode(key.usage), 0);
        EXPECT_TRUE(names.insert(key.code).second);
        EXPECT_TRUE(usages.insert(key.usage).second);
    }
    int tableKeys = 0;
    for (int usage = 0; usage < hidUsage::count; ++usage) tableKeys += setOneScanCode(usage) != 0;
    EXPECT_EQ(tableKeys, keyCount + 1);
}

struct TextCase {
    const char* key;
    bool one;
};

TEST(KeyNames, AKeyTypesTextWhenItsKeyIsOneCharacter) {
    const TextCase cases[] = {
        {"a", true}, {"A", true}, {" ", true}, {"\xC3\xA9", true}, {"\xE2\x82\xAC", true}, {"Enter", false},
        {"Dead", false}, {"ArrowUp", false}, {"", false},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(typesOneCharacter(c.key), c.one);
    }
}

struct ShortcutCase {
    const char* what;
    KeyPress press;
    bool browsers;
};

TEST(Shortcuts, GoToThePageOrToTheBrowser) {
    const ShortcutCase cases[] = {
        {"Alt+Enter", {"Enter", "Enter", false, true, false}, false},
        {"Alt+keypad Enter", {"NumpadEnter", "Enter", false, true, false}, false},
        {"Enter", {"Enter", "Enter", false, false, false}, false},
        {"Backspace", {"Backspace", "Backspace", false, false, false}, false},
        {"Space", {"Space", " ", false, false, false}, false},
        {"Tab", {"Tab", "Tab", false, false, false}, false},
        {"Escape", {"Escape", "Escape", false, false, false}, false},
        {"AltGr's @", {"KeyQ", "@", true, true, false}, false},
        {"Ctrl+R", {"KeyR", "r", true, false, false}, true},
        {"Ctrl+Alt+Enter", {"Enter", "Enter", true, true, false}, false},
        {"Meta+Q", {"KeyQ", "q", false, false, true}, true},
        {"F5", {"F5", "F5", false, false, false}, true},
        {"F11", {"F11", "F11", false, false, false}, true},
        {"F12", {"F12", "F12", false, false, false}, true},
    };
    for (const ShortcutCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(browserKeepsPress(c.press), c.browsers);
    }
}

struct TypedCase {
    const char* what;
    KeyPress press;
    bool text;
};

// AltGr's characters are text, though the browser reports AltGr as Ctrl with Alt.
TEST(KeyNames, AKeyTypesItsCharacterAsTextButWithCtrlOrMeta) {
    const TypedCase cases[] = {
        {"a", {"KeyA", "a", false, false, false}, true},
        {"Shift's A", {"KeyA", "A", false, false, false}, true},
        {"AltGr's @", {"KeyQ", "@", true, true, false}, true},
        {"AltGr's euro sign", {"KeyE", "\xE2\x82\xAC", true, true, false}, true},
        {"Alt with a letter", {"KeyA", "a", false, true, false}, true},
        {"Ctrl+C", {"KeyC", "c", true, false, false}, false},
        {"Meta+Q", {"KeyQ", "q", false, false, true}, false},
        {"Enter", {"Enter", "Enter", false, false, false}, false},
        {"a dead key", {"Quote", "Dead", false, false, false}, false},
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(typesText(c.press), c.text);
    }
}

}  // namespace
