// The window back end's key tables: SDL's keys as set-1 scan codes and as
// key-queue entries.
#include <gtest/gtest.h>

#include "sdl_keys.h"

namespace {

// A `setOne` of 0 stands for a key without a set-1 code.
struct ScanCase {
    SDL_Scancode scancode;
    int setOne;
};

class SetOneCodes : public ::testing::TestWithParam<ScanCase> {};

TEST_P(SetOneCodes, MapTheCommonKeys) { EXPECT_EQ(setOneScanCode(GetParam().scancode), GetParam().setOne); }

// Left and right Ctrl share 0x1D and both Alts share 0x38, so a caller cannot tell the sides apart
// by the code alone.
INSTANTIATE_TEST_SUITE_P(Table, SetOneCodes, ::testing::Values(
    ScanCase{SDL_SCANCODE_ESCAPE, 0x01}, ScanCase{SDL_SCANCODE_1, 0x02}, ScanCase{SDL_SCANCODE_0, 0x0B},
    ScanCase{SDL_SCANCODE_BACKSPACE, 0x0E}, ScanCase{SDL_SCANCODE_TAB, 0x0F}, ScanCase{SDL_SCANCODE_Q, 0x10},
    ScanCase{SDL_SCANCODE_P, 0x19}, ScanCase{SDL_SCANCODE_RETURN, 0x1C}, ScanCase{SDL_SCANCODE_LCTRL, 0x1D},
    ScanCase{SDL_SCANCODE_A, 0x1E}, ScanCase{SDL_SCANCODE_L, 0x26}, ScanCase{SDL_SCANCODE_LSHIFT, 0x2A},
    ScanCase{SDL_SCANCODE_Z, 0x2C}, ScanCase{SDL_SCANCODE_M, 0x32}, ScanCase{SDL_SCANCODE_RSHIFT, 0x36},
    ScanCase{SDL_SCANCODE_LALT, 0x38}, ScanCase{SDL_SCANCODE_SPACE, 0x39}, ScanCase{SDL_SCANCODE_CAPSLOCK, 0x3A},
    ScanCase{SDL_SCANCODE_F1, 0x3B}, ScanCase{SDL_SCANCODE_F10, 0x44}, ScanCase{SDL_SCANCODE_F11, 0x57},
    ScanCase{SDL_SCANCODE_F12, 0x58}, ScanCase{SDL_SCANCODE_KP_7, 0x47}, ScanCase{SDL_SCANCODE_KP_PERIOD, 0x53},
    // Keys sent with the E0 prefix report the code after it.
    ScanCase{SDL_SCANCODE_UP, 0x48}, ScanCase{SDL_SCANCODE_DOWN, 0x50}, ScanCase{SDL_SCANCODE_LEFT, 0x4B},
    ScanCase{SDL_SCANCODE_RIGHT, 0x4D}, ScanCase{SDL_SCANCODE_KP_ENTER, 0x1C}, ScanCase{SDL_SCANCODE_RCTRL, 0x1D},
    ScanCase{SDL_SCANCODE_RALT, 0x38}, ScanCase{SDL_SCANCODE_DELETE, 0x53}, ScanCase{SDL_SCANCODE_LGUI, 0x5B},
    // A key no PC keyboard has.
    ScanCase{SDL_SCANCODE_AUDIOPLAY, 0}));

TEST(SetOneCodes, EveryKeyOfAStandardKeyboardHasACode) {
    // SDL numbers its scancodes after the USB keyboard usages, so this one run takes in letters,
    // digits, function keys, cursor keys and the keypad without a gap.
    for (int s = SDL_SCANCODE_A; s <= SDL_SCANCODE_KP_PERIOD; ++s) {
        const int code = setOneScanCode(static_cast<SDL_Scancode>(s));
        EXPECT_GT(code, 0) << SDL_GetScancodeName(static_cast<SDL_Scancode>(s));
        // Bit 7 marks a release in set 1, so a code of 128 or more could not be a press.
        EXPECT_LT(code, 128);
    }
    // These keys are numbered after the run above, the modifiers far beyond it, so the loop does
    // not reach them.
    for (SDL_Scancode s : {SDL_SCANCODE_NONUSBACKSLASH, SDL_SCANCODE_APPLICATION, SDL_SCANCODE_LCTRL,
                           SDL_SCANCODE_LSHIFT, SDL_SCANCODE_LALT, SDL_SCANCODE_LGUI, SDL_SCANCODE_RCTRL,
                           SDL_SCANCODE_RSHIFT, SDL_SCANCODE_RALT, SDL_SCANCODE_RGUI}) {
        EXPECT_GT(setOneScanCode(s), 0) << SDL_GetScancodeName(s);
    }
}

TEST(ExtendedKeys, CursorAndFunctionKeysQueueTheirLetter) {
    // The second argument is the Num Lock state. It matters for the keypad only: the arrow gives
    // 'H' even with Num Lock on, while keypad 8 does so only with it off.
    EXPECT_EQ(extendedKeyLetter(SDL_SCANCODE_UP, true), 'H');
    EXPECT_EQ(extendedKeyLetter(SDL_SCANCODE_PAGEDOWN, true), 'Q');
    EXPECT_EQ(extendedKeyLetter(SDL_SCANCODE_F1, true), ';');
    // F12 breaks the pattern of the others: its queued code is 0x86, though its scan code is 0x58.
    EXPECT_EQ(extendedKeyLetter(SDL_SCANCODE_F12, true), 0x86);
    EXPECT_EQ(extendedKeyLetter(SDL_SCANCODE_KP_8, false), 'H');
    // With Num Lock the keypad types digits, which arrive as text instead.
    EXPECT_EQ(extendedKeyLetter(SDL_SCANCODE_KP_8, true), 0);
    // Keypad 5 has no cursor movement, so it gives 0 even without Num Lock. A letter gives 0 too,
    // since it is typed as text.
    EXPECT_EQ(extendedKeyLetter(SDL_SCANCODE_KP_5, false), 0);
    EXPECT_EQ(extendedKeyLetter(SDL_SCANCODE_A, false), 0);
}

// The argument is a Unicode code point, not UTF-8 bytes. ASCII letters keep their value, other
// characters move to their place in the code page, and 0 means there is none.
TEST(TypedCharacters, BecomeCodePage437) {
    EXPECT_EQ(codePage437('a'), 'a');
    EXPECT_EQ(codePage437(0xE9), 0x82);    // é
    EXPECT_EQ(codePage437(0xA3), 0x9C);    // £
    EXPECT_EQ(codePage437(0x3B1), 0xE0);   // α
    EXPECT_EQ(codePage437(0x20AC), 0);     // € has no place
}

}  // namespace
