// The machine's keys as the game sees them: USB HID usages as set-1 scan
// codes, a code held while either of its keys is down, the key-queue entries
// of presses, typed UTF-8 text as code page 437, and the focus lost.
#include <gtest/gtest.h>

#include <string>

#include "graphics.h"
#include "scripted.h"

namespace {

// Usages of the keyboard page, as SDL's scancodes and the browser's names have them.
constexpr int usageA = 0x04;
constexpr int usageC = 0x06;
constexpr int usageKeypad8 = 0x60;
constexpr int usageUp = 0x52;
constexpr int usageLeftCtrl = 0xE0;
constexpr int usageRightCtrl = 0xE4;
constexpr int usageLeftShift = 0xE1;
constexpr int usageLeftAlt = 0xE2;
constexpr int usageRightAlt = 0xE6;
constexpr int usageEnter = 0x28;
constexpr int usageKeypadEnter = 0x58;
constexpr int usageF11 = 0x44;
constexpr int usageF12 = 0x45;

std::string queued() {
    std::string text;
    for (KeyText key = readKeyCode(); key.length > 0; key = readKeyCode()) text += key.text();
    return text;
}

struct ScanCase {
    const char* key;
    int usage;
    int setOne;
};

TEST(KeyEvents, EachKeyIsHeldAsItsSetOneScanCode) {
    const ScanCase cases[] = {
        {"Escape", 0x29, 0x01}, {"1", 0x1E, 0x02}, {"0", 0x27, 0x0B}, {"Backspace", 0x2A, 0x0E},
        {"Tab", 0x2B, 0x0F}, {"Q", 0x14, 0x10}, {"P", 0x13, 0x19}, {"Enter", 0x28, 0x1C},
        {"left Ctrl", 0xE0, 0x1D}, {"A", 0x04, 0x1E}, {"L", 0x0F, 0x26}, {"left Shift", 0xE1, 0x2A},
        {"Z", 0x1D, 0x2C}, {"M", 0x10, 0x32}, {"right Shift", 0xE5, 0x36}, {"left Alt", 0xE2, 0x38},
        {"Space", 0x2C, 0x39}, {"Caps Lock", 0x39, 0x3A}, {"F1", 0x3A, 0x3B}, {"F10", 0x43, 0x44},
        {"F11", 0x44, 0x57}, {"F12", 0x45, 0x58}, {"keypad 7", 0x5F, 0x47}, {"keypad point", 0x63, 0x53},
        {"\\", 0x31, 0x2B}, {"the ISO key left of Enter", 0x32, 0x2B}, {"the ISO key by left Shift", 0x64, 0x56},
        {"keypad *", 0x55, 0x37}, {"menu", 0x65, 0x5D}, {"Pause", 0x48, 0x45}, {"Yen", 0x89, 0x7D},
        // Keys sent with the E0 prefix report the code after it.
        {"up", 0x52, 0x48}, {"down", 0x51, 0x50}, {"left", 0x50, 0x4B}, {"right", 0x4F, 0x4D},
        {"keypad Enter", 0x58, 0x1C}, {"right Ctrl", 0xE4, 0x1D}, {"right Alt", 0xE6, 0x38},
        {"Delete", 0x4C, 0x53}, {"left logo", 0xE3, 0x5B}, {"right logo", 0xE7, 0x5C},
    };
    for (const ScanCase& c : cases) {
        SCOPED_TRACE(c.key);
        scripted::reset();
        scripted::keyDown(c.usage);
        scripted::keyUp(c.usage);
        int seen = 0;
        for (int code = 0; code < scanCodeCount; ++code) {
            if (isKeyDown(code) != 0) seen = seen == 0 ? code : -1;
        }
        // A modifier tapped alone is seen on its release, like any other key.
        EXPECT_EQ(seen, c.setOne);
    }
}

TEST(KeyEvents, KeysWithoutASetOneCodeAreNeverHeld) {
    for (int usage : {0x00, 0x68 /* F13 */, 0xE8, 0x100, -1}) {
        SCOPED_TRACE(usage);
        scripted::reset();
        scripted::keyDown(usage);
        for (int code = 0; code < scanCodeCount; ++code) EXPECT_EQ(isKeyDown(code), 0) << code;
    }
}

struct SharedCodeCase {
    const char* what;
    int first;
    int second;
};

// Both Ctrl keys are 0x1D, keypad 8 and the up arrow 0x48: the code is held
// until the last of its keys comes up.
TEST(KeyEvents, ACodeIsHeldWhileEitherOfItsKeysIsDown) {
    const SharedCodeCase cases[] = {
        {"both Ctrl keys", usageLeftCtrl, usageRightCtrl},
        {"keypad 8 and the up arrow", usageKeypad8, usageUp},
    };
    for (const SharedCodeCase& c : cases) {
        SCOPED_TRACE(c.what);
        scripted::reset();
        const int code = c.first == usageLeftCtrl ? 0x1D : 0x48;
        scripted::keyDown(c.first);
        scripted::keyDown(c.second);
        scripted::keyDown(usageA);  // so that Ctrl is no modifier alone
        EXPECT_EQ(isKeyDown(code), -1);
        scripted::keyUp(c.first);
        EXPECT_EQ(isKeyDown(code), -1) << "the other key is still down";
        EXPECT_EQ(isKeyDown(code), -1);
        scripted::keyUp(c.second);
        EXPECT_EQ(isKeyDown(code), 0) << "both keys are up";
    }
}

TEST(KeyEvents, AKeyRepeatedByTheMachineIsStillOneKeyHeld) {
    scripted::reset();
    scripted::keyDown(usageA);
    scripted::keyDown(usageA, {}, 'a', true);
    EXPECT_EQ(isKeyDown(0x1E), -1);
    scripted::keyUp(usageA);
    EXPECT_EQ(isKeyDown(0x1E), 0);
}

struct PressCase {
    const char* what;
    int usage;
    KeyModifiers modifiers;
    char letter;
    const char* text;  // typed as text after the press, as the machine sends it; or null
    std::string queue;
};

const KeyModifiers none{false, false, false};
const KeyModifiers numLock{false, false, true};
const KeyModifiers ctrl{true, false, false};
const KeyModifiers ctrlAlt{true, true, false};

TEST(KeyEvents, PressesAndTextMakeTheKeyQueueEntriesTheGameReads) {
    const PressCase cases[] = {
        {"a letter", usageA, none, 'a', "a", "a"},
        {"a shifted letter", usageA, none, 'a', "A", "A"},
        {"a digit", 0x1E, none, 0, "1", "1"},
        {"a keypad digit with Num Lock", usageKeypad8, numLock, 0, "8", "8"},
        {"an accented letter", 0x34, none, 0, "\xC3\xA9", "\x82"},
        {"a pound sign", 0x20, none, 0, "\xC2\xA3", "\x9C"},
        {"an alpha", 0x04, none, 0, "\xCE\xB1", "\xE0"},
        {"two characters of one key", 0x2F, none, 0, "^e", "^e"},
        {"AltGr's @", 0x14, ctrlAlt, 'q', "@", "@"},
        {"Enter", 0x28, none, 0, nullptr, "\r"},
        {"keypad Enter", 0x58, numLock, 0, nullptr, "\r"},
        {"Backspace", 0x2A, none, 0, nullptr, "\b"},
        {"Tab", 0x2B, none, 0, nullptr, "\t"},
        {"Escape", 0x29, none, 0, nullptr, "\x1B"},
        {"Ctrl+C", usageC, ctrl, 'c', nullptr, "\x03"},
        {"Ctrl+Shift+C", usageC, ctrl, 'C', nullptr, "\x03"},
        {"Ctrl with a key that types no letter", 0x1E, ctrl, 0, nullptr, ""},
        {"the up arrow", usageUp, none, 0, nullptr, "\xFFH"},
        {"Page Down", 0x4E, none, 0, nullptr, "\xFFQ"},
        {"F1", 0x3A, none, 0, nullptr, "\xFF;"},
        {"F10", 0x43, none, 0, nullptr, "\xFF" "D"},
        {"F11", 0x44, none, 0, nullptr, "\xFF\x85"},
        {"F12", 0x45, none, 0, nullptr, "\xFF\x86"},
        {"keypad 8 without Num Lock", usageKeypad8, none, 0, nullptr, "\xFFH"},
        {"keypad point without Num Lock", 0x63, none, 0, nullptr, "\xFFS"},
        {"keypad 5 without Num Lock", 0x5D, none, 0, nullptr, ""},
        {"Shift alone", 0xE1, none, 0, nullptr, ""},
        {"a character code page 437 lacks", 0x08, none, 0, "\xE2\x82\xAC", ""},
        {"a byte that begins no character", 0x04, none, 0, "\x80" "a", "a"},
        {"a stray byte that would be a pound sign in Latin-1", 0x04, none, 0, "\xA3" "a", "a"},
        {"a character cut short", 0x04, none, 0, "\xC3", ""},
    };
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.what);
        scripted::reset();
        scripted::keyDown(c.usage, c.modifiers, c.letter);
        if (c.text) scripted::textTyped(c.text);
        EXPECT_EQ(queued(), c.queue);
    }
}

TEST(KeyEvents, EveryRepeatOfAKeyGoesOnTheQueue) {
    scripted::reset();
    scripted::keyDown(usageUp);
    scripted::keyDown(usageUp, none, 0, true);
    EXPECT_EQ(queued(), "\xFFH\xFFH");
}

TEST(KeyEvents, LosingTheFocusReleasesEveryKeyAndThePointer) {
    scripted::reset();
    scripted::keyDown(usageA);
    scripted::keyDown(usageLeftCtrl);
    scripted::setPointer(10, 20, 1);
    scripted::focusLost();
    EXPECT_EQ(isKeyDown(0x1E), -1) << "a press not looked at before the focus went is still one";
    EXPECT_EQ(isKeyDown(0x1E), 0) << "and let go with the focus";
    EXPECT_EQ(isKeyDown(0x1D), -1) << "Ctrl went down with A held: a press of its own";
    EXPECT_EQ(isKeyDown(0x1D), 0);
    EXPECT_EQ(readMouse().x, -1);
    // The left Ctrl went up with the focus: the right one alone holds 0x1D now.
    scripted::keyDown(usageRightCtrl);
    scripted::keyDown(usageC);
    EXPECT_EQ(isKeyDown(0x1D), -1);
    scripted::keyUp(usageRightCtrl);
    EXPECT_EQ(isKeyDown(0x1D), 0);
}

// A key held while the focus goes away and comes back, as SDL reports it: the
// focus lost releases it (ending the wait for its release), and SDL reports it
// down again when the focus is back, a modifier at once and another key at its
// next repeat, as a new press. Polled between the events as the game's waits
// poll, it ends only the wait it was pressed for. A key pressed afresh after
// the key held comes up is a press again.
struct HeldAcrossCase {
    const char* what;
    int usage;
    int code;
};

TEST(KeyEvents, AKeyHeldAcrossAFocusLossEndsOnlyTheWaitItWasPressedFor) {
    const HeldAcrossCase cases[] = {
        {"a letter", usageA, 0x1E}, {"Shift", usageLeftShift, 0x2A}, {"Alt", usageLeftAlt, 0x38}};
    for (const HeldAcrossCase& c : cases) {
        SCOPED_TRACE(c.what);
        scripted::reset();
        scripted::keyDown(c.usage);
        if (c.usage == usageA) {
            EXPECT_EQ(isKeyDown(c.code), -1) << "the press";
        }
        scripted::focusLost();
        EXPECT_EQ(isKeyDown(c.code), 0) << "released with the focus";
        scripted::keyDown(c.usage);
        EXPECT_EQ(isKeyDown(c.code), 0) << "still held as the focus comes back";
        scripted::keyDown(c.usage, none, 0, true);
        EXPECT_EQ(isKeyDown(c.code), 0) << "repeated";
        scripted::keyUp(c.usage);
        EXPECT_EQ(isKeyDown(c.code), 0) << "let go at last";
        scripted::keyDown(c.usage);
        scripted::keyUp(c.usage);
        EXPECT_EQ(isKeyDown(c.code), -1) << "pressed again";
    }
}

// Where the machine reports a key held over the focus loss only by its
// release (a browser sends no press for it when the focus comes back), the
// next press of it is a press.
TEST(KeyEvents, AKeyLetGoAfterTheFocusComesBackIsPressedAfresh) {
    scripted::reset();
    scripted::keyDown(usageA);
    scripted::focusLost();
    scripted::keyUp(usageA);
    scripted::keyDown(usageA);
    EXPECT_EQ(isKeyDown(0x1E), -1);
}

// A second key of a code already down is no new press: both arrows and the
// keypad's digits share codes, as do the two Alts. A key held over the focus
// loss and a window shortcut's Alt are down unreported, and stay so.
struct SharedSpentCase {
    const char* what;
    int firstUsage;
    int secondUsage;
    int code;
    bool shortcut;  // the first key is the Alt of Alt+Enter; else it is held over a focus loss
};

TEST(KeyEvents, ASecondKeyOfACodeDownUnreportedIsNoPress) {
    const SharedSpentCase cases[] = {
        {"the up arrow held over a focus loss, then keypad 8", usageUp, usageKeypad8, 0x48, false},
        {"the left Alt of Alt+Enter, then the right Alt", usageLeftAlt, usageRightAlt, 0x38, true},
    };
    for (const SharedSpentCase& c : cases) {
        SCOPED_TRACE(c.what);
        scripted::reset();
        scripted::keyDown(c.firstUsage);
        if (c.shortcut) {
            EXPECT_TRUE(scripted::fullscreenShortcutTaken(usageEnter, {false, true, false}));
        } else {
            scripted::focusLost();
            scripted::keyDown(c.firstUsage);  // still held as the focus comes back
        }
        EXPECT_EQ(isKeyDown(c.code), 0) << "the first key";
        scripted::keyDown(c.secondUsage);
        EXPECT_EQ(isKeyDown(c.code), 0) << "the second key";
    }
}

TEST(KeyEvents, OtherKeysAfterTheFocusComesBackArePresses) {
    scripted::reset();
    scripted::keyDown(usageA);
    scripted::focusLost();
    scripted::keyDown(usageC);
    EXPECT_EQ(isKeyDown(0x2E), -1);
    // Twice over the same loss, as the window reports it (see the SDL back end).
    scripted::keyDown(usageLeftAlt);
    scripted::focusLost();
    scripted::focusLost();
    scripted::keyDown(usageLeftAlt);
    scripted::keyUp(usageLeftAlt);
    EXPECT_EQ(isKeyDown(0x38), 0) << "Alt held over the loss";
    // A key let go while the focus was away, as the machine says when it
    // comes back, is pressed afresh.
    scripted::keyDown(usageA);
    scripted::focusLost();
    scripted::focusBackWithEveryKeyUp();
    scripted::keyDown(usageA);
    EXPECT_EQ(isKeyDown(0x1E), -1) << "A let go while away and pressed again";
}

// The window's fullscreen switch, asked by every back end at each press: the
// game never sees the switch's key nor the Alt held for it. With Ctrl too,
// Alt+Enter is AltGr+Enter on many systems, which is the game's Enter.
struct ShortcutCase {
    const char* what;
    int usage;
    KeyModifiers modifiers;  // Alt among them is the left Alt held before the key
    bool fullscreen;
    const char* queue;  // the game's key queue after the press
    bool altSeen;       // whether the game sees the Alt, let go after the press
};

TEST(KeyEvents, AltEnterAndF11SwitchFullscreenAndTheGameSeesNeither) {
    const KeyModifiers alt{false, true, false};
    const KeyModifiers altNumLock{false, true, true};
    const ShortcutCase cases[] = {
        {"Alt+Enter", usageEnter, alt, true, "", false},
        {"Alt+keypad Enter", usageKeypadEnter, altNumLock, true, "", false},
        {"F11", usageF11, none, true, "", false},
        {"Alt+F11", usageF11, alt, true, "", false},
        {"Ctrl+F11", usageF11, ctrl, true, "", false},
        {"AltGr+F11, reported as Ctrl with Alt", usageF11, ctrlAlt, true, "", false},
        {"AltGr+Enter, reported as Ctrl with Alt", usageEnter, ctrlAlt, false, "\r", true},
        {"Enter", usageEnter, none, false, "\r", false},
        {"Ctrl+Enter", usageEnter, ctrl, false, "\r", false},
        {"Alt+F12", usageF12, alt, false, "\xFF\x86", true},
        {"Alt+A", usageA, alt, false, "", true},
    };
    for (const ShortcutCase& c : cases) {
        SCOPED_TRACE(c.what);
        scripted::reset();
        if (c.modifiers.alt) scripted::keyDown(usageLeftAlt);  // held back until a key settles it
        const bool fullscreen = scripted::fullscreenShortcutTaken(c.usage, c.modifiers);
        EXPECT_EQ(fullscreen, c.fullscreen);
        if (!fullscreen) scripted::keyDown(c.usage, c.modifiers);
        if (c.modifiers.alt) scripted::keyUp(usageLeftAlt);
        EXPECT_EQ(queued(), c.queue);
        EXPECT_EQ(isKeyDown(0x38), c.altSeen ? -1 : 0);
    }
}

}  // namespace
