// Keys and buttons as the game's polls see them: a press is seen at least
// once however short it was, a modifier alone is held back until it is
// released, and a window shortcut's modifier is never seen.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "graphics.h"
#include "scripted.h"

namespace {

constexpr int alt = 0x38;
constexpr int shift = 0x2A;
constexpr int ctrl = 0x1D;
constexpr int letter = 0x1E;
constexpr int leftLogo = 0x5B;
constexpr int rightLogo = 0x5C;
constexpr int enterUsage = 0x28;
const KeyModifiers altHeld{false, true, false};

struct KeySequence {
    const char* what;
    std::function<void()> input;
    int code;
    std::vector<int> looks;  // what isKeyDown gives at each look after the input
};

TEST(InputPolls, KeysAreSeenAsThePlayerPressedThem) {
    const KeySequence cases[] = {
        {"a key held is seen held at every look", [] { scripted::setKey(letter, true); }, letter, {-1, -1, -1}},
        {"a key of no length is seen once",
         [] { scripted::setKey(letter, true); scripted::setKey(letter, false); }, letter, {-1, 0, 0}},
        {"two taps before a look are one", [] {
             for (int i = 0; i < 2; ++i) { scripted::setKey(letter, true); scripted::setKey(letter, false); }
         }, letter, {-1, 0}},
        {"a modifier down alone is held back", [] { scripted::setKey(alt, true); }, alt, {0, 0}},
        {"so is a logo key", [] { scripted::setKey(leftLogo, true); }, leftLogo, {0, 0}},
        {"and the other logo key", [] { scripted::setKey(rightLogo, true); }, rightLogo, {0, 0}},
        {"a logo key tapped alone is seen once, on its release",
         [] { scripted::setKey(rightLogo, true); scripted::setKey(rightLogo, false); }, rightLogo, {-1, 0}},
        {"a modifier tapped alone is seen once, on its release",
         [] { scripted::setKey(alt, true); scripted::setKey(alt, false); }, alt, {-1, 0}},
        {"a modifier held with a key of the game is seen held",
         [] { scripted::setKey(shift, true); scripted::setKey(letter, true); }, shift, {-1, -1}},
        {"a modifier of a window shortcut is never seen", [] {
             scripted::setKey(alt, true);
             scripted::fullscreenShortcutTaken(enterUsage, altHeld);
             scripted::setKey(alt, false);
         }, alt, {0, 0}},
        {"nor while it is still held after the shortcut",
         [] { scripted::setKey(alt, true); scripted::fullscreenShortcutTaken(enterUsage, altHeld); }, alt, {0, 0}},
        {"the Alt of the desktop's Alt+Tab is never seen, the focus staying", [] {
             scripted::setKey(alt, true);
             scripted::desktopShortcutTaken();
             scripted::setKey(alt, false);
         }, alt, {0, 0}},
        {"a modifier down when the focus goes is never seen", [] {
             scripted::setKey(alt, true);
             scripted::focusLost();
             scripted::setKey(alt, false);
         }, alt, {0, 0}},
        {"a key of no length just before the focus goes is seen once",
         [] { scripted::setKey(letter, true); scripted::setKey(letter, false); scripted::focusLost(); }, letter, {-1, 0}},
        {"so is a key still down as the focus goes",
         [] { scripted::setKey(letter, true); scripted::focusLost(); }, letter, {-1, 0}},
    };
    for (const KeySequence& c : cases) {
        SCOPED_TRACE(c.what);
        scripted::reset();
        c.input();
        for (std::size_t i = 0; i < c.looks.size(); ++i) EXPECT_EQ(isKeyDown(c.code), c.looks[i]) << "look " << i;
    }
}

// Play looks at the keys once a frame (for Escape); a key that came and went
// in a frame it did not look at is not kept for the next waiting screen.
TEST(InputPolls, AKeyOfNoLengthInPlayIsGoneAfterAFrame) {
    scripted::reset();
    setPages(0, 1);
    scripted::setKey(letter, true);
    scripted::setKey(letter, false);
    setPages(1, 0);
    EXPECT_EQ(isKeyDown(letter), 0);
    scripted::setKey(letter, true);
    setPages(0, 1);
    EXPECT_EQ(isKeyDown(letter), -1) << "a key still held is held";
}

TEST(InputPolls, AKeySeenHeldIsUpOnceReleased) {
    scripted::reset();
    scripted::setKey(letter, true);
    EXPECT_EQ(isKeyDown(letter), -1);
    scripted::setKey(letter, false);
    EXPECT_EQ(isKeyDown(letter), 0);
}

struct ButtonSequence {
    const char* what;
    std::function<void()> input;
    std::vector<int> looks;  // the buttons readMouse gives at each look after the input
};

TEST(InputPolls, ButtonsAreSeenAsThePlayerPressedThem) {
    const ButtonSequence cases[] = {
        {"a button held", [] { scripted::setPointer(10, 10, 1); }, {1, 1}},
        {"a click of no length is seen once", [] { scripted::setPointer(10, 10, 1); scripted::setPointer(10, 10, 0); }, {1, 0}},
        {"the right button tapped while the left is held",
         [] { scripted::setPointer(10, 10, 1); scripted::setPointer(10, 10, 3); scripted::setPointer(10, 10, 1); }, {3, 1}},
        {"a click of no length, then the pointer off the window",
         [] { scripted::setPointer(10, 10, 1); scripted::setPointer(10, 10, 0); scripted::setPointerOff(); }, {-1, -1}},
    };
    for (const ButtonSequence& c : cases) {
        SCOPED_TRACE(c.what);
        scripted::reset();
        c.input();
        for (std::size_t i = 0; i < c.looks.size(); ++i) EXPECT_EQ(readMouse().buttons, c.looks[i]) << "look " << i;
    }
}

// Shift, Ctrl or Alt held through a click begins a chord, as with a key: the
// modifier is reported with the click, and letting it go later is no press.
// A waiting screen ended by the click then waits for the modifier's release,
// and the next screen's wait is not ended by it.
TEST(InputPolls, AModifierHeldThroughAClickIsSeenWithIt) {
    for (int modifier : {shift, ctrl, alt}) {
        SCOPED_TRACE(modifier);
        scripted::reset();
        scripted::setKey(modifier, true);
        scripted::setPointer(10, 10, 1);
        EXPECT_EQ(readMouse().buttons, 1);
        EXPECT_EQ(isKeyDown(modifier), -1) << "the modifier of the click";
        scripted::setPointer(10, 10, 0);
        EXPECT_EQ(readMouse().buttons, 0);
        EXPECT_EQ(isKeyDown(modifier), -1) << "still held";
        scripted::setKey(modifier, false);
        EXPECT_EQ(isKeyDown(modifier), 0) << "its release is a press of its own";
    }
}

// Only a button going down settles the modifier: moving the pointer, or a
// button held since before the modifier went down, leave it held back.
TEST(InputPolls, APointerMovedOrAButtonHeldBeforeLeavesAModifierHeldBack) {
    scripted::reset();
    scripted::setPointer(10, 10, 1);
    scripted::setKey(shift, true);
    scripted::setPointer(20, 20, 1);
    scripted::setPointer(30, 30, 0);
    EXPECT_EQ(isKeyDown(shift), 0);
    scripted::setKey(shift, false);
    EXPECT_EQ(isKeyDown(shift), -1) << "Shift pressed and released alone";
}

}  // namespace
