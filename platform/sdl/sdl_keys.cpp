// Key tables of the window back end.
#include "sdl_keys.h"

namespace {

// Turns SDL key numbers and Unicode characters into the byte codes of a PC keyboard and of code
// page 437. Both jobs rest on constant tables searched from the front: setOneScanCode looks a key
// up in keyCodes, extendedKeyLetter first decides whether the key belongs in the key queue and
// then mostly takes its letter from that same lookup, and codePage437 searches upperHalf
// backwards, from character to position. Nothing here is changed at run time, so calls may come in
// any order.
struct KeyCode {
    SDL_Scancode scancode;
    // Not unique: 0x2B stands for two keys and 0x47 for both keypad 7 and Home, so a code cannot
    // be turned back into one scancode.
    std::uint8_t setOne;
};

// The search stops at the first match, so a scancode listed twice would only ever give its earlier
// code. Otherwise the order of the entries does not matter.
constexpr KeyCode keyCodes[] = {
    {SDL_SCANCODE_ESCAPE, 0x01}, {SDL_SCANCODE_1, 0x02}, {SDL_SCANCODE_2, 0x03}, {SDL_SCANCODE_3, 0x04},
    {SDL_SCANCODE_4, 0x05}, {SDL_SCANCODE_5, 0x06}, {SDL_SCANCODE_6, 0x07}, {SDL_SCANCODE_7, 0x08},
    {SDL_SCANCODE_8, 0x09}, {SDL_SCANCODE_9, 0x0A}, {SDL_SCANCODE_0, 0x0B}, {SDL_SCANCODE_MINUS, 0x0C},
    {SDL_SCANCODE_EQUALS, 0x0D}, {SDL_SCANCODE_BACKSPACE, 0x0E}, {SDL_SCANCODE_TAB, 0x0F},
    {SDL_SCANCODE_Q, 0x10}, {SDL_SCANCODE_W, 0x11}, {SDL_SCANCODE_E, 0x12}, {SDL_SCANCODE_R, 0x13},
    {SDL_SCANCODE_T, 0x14}, {SDL_SCANCODE_Y, 0x15}, {SDL_SCANCODE_U, 0x16}, {SDL_SCANCODE_I, 0x17},
    {SDL_SCANCODE_O, 0x18}, {SDL_SCANCODE_P, 0x19}, {SDL_SCANCODE_LEFTBRACKET, 0x1A},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B}, {SDL_SCANCODE_RETURN, 0x1C}, {SDL_SCANCODE_LCTRL, 0x1D},
    {SDL_SCANCODE_A, 0x1E}, {SDL_SCANCODE_S, 0x1F}, {SDL_SCANCODE_D, 0x20}, {SDL_SCANCODE_F, 0x21},
    {SDL_SCANCODE_G, 0x22}, {SDL_SCANCODE_H, 0x23}, {SDL_SCANCODE_J, 0x24}, {SDL_SCANCODE_K, 0x25},
    {SDL_SCANCODE_L, 0x26}, {SDL_SCANCODE_SEMICOLON, 0x27}, {SDL_SCANCODE_APOSTROPHE, 0x28},
    {SDL_SCANCODE_GRAVE, 0x29}, {SDL_SCANCODE_LSHIFT, 0x2A}, {SDL_SCANCODE_BACKSLASH, 0x2B},
    {SDL_SCANCODE_NONUSHASH, 0x2B}, {SDL_SCANCODE_Z, 0x2C}, {SDL_SCANCODE_X, 0x2D}, {SDL_SCANCODE_C, 0x2E},
    {SDL_SCANCODE_V, 0x2F}, {SDL_SCANCODE_B, 0x30}, {SDL_SCANCODE_N, 0x31}, {SDL_SCANCODE_M, 0x32},
    {SDL_SCANCODE_COMMA, 0x33}, {SDL_SCANCODE_PERIOD, 0x34}, {SDL_SCANCODE_SLASH, 0x35},
    {SDL_SCANCODE_RSHIFT, 0x36}, {SDL_SCANCODE_KP_MULTIPLY, 0x37}, {SDL_SCANCODE_LALT, 0x38},
    {SDL_SCANCODE_SPACE, 0x39}, {SDL_SCANCODE_CAPSLOCK, 0x3A}, {SDL_SCANCODE_F1, 0x3B}, {SDL_SCANCODE_F2, 0x3C},
    {SDL_SCANCODE_F3, 0x3D}, {SDL_SCANCODE_F4, 0x3E}, {SDL_SCANCODE_F5, 0x3F}, {SDL_SCANCODE_F6, 0x40},
    {SDL_SCANCODE_F7, 0x41}, {SDL_SCANCODE_F8, 0x42}, {SDL_SCANCODE_F9, 0x43}, {SDL_SCANCODE_F10, 0x44},
    {SDL_SCANCODE_NUMLOCKCLEAR, 0x45}, {SDL_SCANCODE_SCROLLLOCK, 0x46}, {SDL_SCANCODE_KP_7, 0x47},
    {SDL_SCANCODE_KP_8, 0x48}, {SDL_SCANCODE_KP_9, 0x49}, {SDL_SCANCODE_KP_MINUS, 0x4A}, {SDL_SCANCODE_KP_4, 0x4B},
    {SDL_SCANCODE_KP_5, 0x4C}, {SDL_SCANCODE_KP_6, 0x4D}, {SDL_SCANCODE_KP_PLUS, 0x4E}, {SDL_SCANCODE_KP_1, 0x4F},
    {SDL_SCANCODE_KP_2, 0x50}, {SDL_SCANCODE_KP_3, 0x51}, {SDL_SCANCODE_KP_0, 0x52},
    {SDL_SCANCODE_KP_PERIOD, 0x53}, {SDL_SCANCODE_NONUSBACKSLASH, 0x56}, {SDL_SCANCODE_F11, 0x57},
    {SDL_SCANCODE_F12, 0x58}, {SDL_SCANCODE_INTERNATIONAL2, 0x70}, {SDL_SCANCODE_INTERNATIONAL1, 0x73},
    {SDL_SCANCODE_INTERNATIONAL4, 0x79}, {SDL_SCANCODE_INTERNATIONAL5, 0x7B},
    {SDL_SCANCODE_INTERNATIONAL3, 0x7D},
    // Sent with the E0 prefix.
    {SDL_SCANCODE_KP_ENTER, 0x1C}, {SDL_SCANCODE_RCTRL, 0x1D}, {SDL_SCANCODE_KP_DIVIDE, 0x35},
    {SDL_SCANCODE_PRINTSCREEN, 0x37}, {SDL_SCANCODE_RALT, 0x38}, {SDL_SCANCODE_HOME, 0x47},
    {SDL_SCANCODE_UP, 0x48}, {SDL_SCANCODE_PAGEUP, 0x49}, {SDL_SCANCODE_LEFT, 0x4B}, {SDL_SCANCODE_RIGHT, 0x4D},
    {SDL_SCANCODE_END, 0x4F}, {SDL_SCANCODE_DOWN, 0x50}, {SDL_SCANCODE_PAGEDOWN, 0x51},
    {SDL_SCANCODE_INSERT, 0x52}, {SDL_SCANCODE_DELETE, 0x53}, {SDL_SCANCODE_LGUI, 0x5B},
    {SDL_SCANCODE_RGUI, 0x5C}, {SDL_SCANCODE_APPLICATION, 0x5D},
    // Pause sends E1 1D 45.
    {SDL_SCANCODE_PAUSE, 0x45},
};

// Code-page-437 characters 128 to 255 as Unicode code points.
constexpr std::uint16_t upperHalf[128] = {
    0xc7,   0xfc,   0xe9,   0xe2,   0xe4,   0xe0,   0xe5,   0xe7,   0xea,   0xeb,   0xe8,   0xef,   0xee,
    0xec,   0xc4,   0xc5,   0xc9,   0xe6,   0xc6,   0xf4,   0xf6,   0xf2,   0xfb,   0xf9,   0xff,   0xd6,
    0xdc,   0xa2,   0xa3,   0xa5,   0x20a7, 0x192,  0xe1,   0xed,   0xf3,   0xfa,   0xf1,   0xd1,   0xaa,
    0xba,   0xbf,   0x2310, 0xac,   0xbd,   0xbc,   0xa1,   0xab,   0xbb,   0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255d, 0x255c, 0x255b, 0x2510, 0x2514,
    0x2534, 0x252c, 0x251c, 0x2500, 0x253c, 0x255e, 0x255f, 0x255a, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256c, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256b, 0x256a, 0x2518, 0x250c,
    0x2588, 0x2584, 0x258c, 0x2590, 0x2580, 0x3b1,  0xdf,   0x393,  0x3c0,  0x3a3,  0x3c3,  0xb5,   0x3c4,
    0x3a6,  0x398,  0x3a9,  0x3b4,  0x221e, 0x3c6,  0x3b5,  0x2229, 0x2261, 0xb1,   0x2265, 0x2264, 0x2320,
    0x2321, 0xf7,   0x2248, 0xb0,   0x2219, 0xb7,   0x221a, 0x207f, 0xb2,   0x25a0, 0xa0,
};

// Relies on SDL numbering keypad 1 to 9, 0 and the point in one unbroken run. Keypad /, *, -, +
// and Enter have lower numbers and so fall outside it.
bool isKeypadKey(SDL_Scancode scancode) {
    return scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_PERIOD;
}

}  // namespace

int setOneScanCode(SDL_Scancode scancode) {
    for (const KeyCode& key : keyCodes) {
        if (key.scancode == scancode) return key.setOne;
    }
    // No entry holds the code 0, so a caller can tell a missing key from a found one.
    return 0;
}

// The cases go from fixed keys to the one that depends on Num Lock. For example, Up gives 0x48
// whatever numLock is, while keypad 8 gives 0x48 only when it is false.
std::uint8_t extendedKeyLetter(SDL_Scancode scancode, bool numLock) {
    switch (scancode) {
        // F11 and F12 need their own values: the table would give 0x57 and 0x58 here.
        case SDL_SCANCODE_F11: return 0x85;
        case SDL_SCANCODE_F12: return 0x86;
        case SDL_SCANCODE_HOME: case SDL_SCANCODE_UP: case SDL_SCANCODE_PAGEUP: case SDL_SCANCODE_LEFT:
        case SDL_SCANCODE_RIGHT: case SDL_SCANCODE_END: case SDL_SCANCODE_DOWN: case SDL_SCANCODE_PAGEDOWN:
        case SDL_SCANCODE_INSERT: case SDL_SCANCODE_DELETE:
            return static_cast<std::uint8_t>(setOneScanCode(scancode));
        default: break;
    }
    // SDL numbers F1 to F10 consecutively, so a range test is enough; they give 0x3B to 0x44.
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F10) {
        return static_cast<std::uint8_t>(setOneScanCode(scancode));
    }
    // Without Num Lock the keypad's digits and point are the cursor block; 5 types nothing.
    if (!numLock && isKeypadKey(scancode) && scancode != SDL_SCANCODE_KP_5) {
        // These keys share their codes with the cursor block in the table: keypad 7 gives 0x47
        // like Home, and the point 0x53 like Delete.
        return static_cast<std::uint8_t>(setOneScanCode(scancode));
    }
    // Letters, Enter and keypad digits under Num Lock end here, as does keypad 5 in either state.
    return 0;
}

// A character's place in upperHalf plus 128 is its byte: 0xE9 stands at index 2 and so becomes
// 130.
std::uint8_t codePage437(std::uint32_t codePoint) {
    if (codePoint < 128) return static_cast<std::uint8_t>(codePoint);
    for (int i = 0; i < 128; ++i) {
        // The index is at most 127, so the sum is at most 255 and fits the byte.
        if (upperHalf[i] == codePoint) return static_cast<std::uint8_t>(128 + i);
    }
    // A character the code page lacks, such as the euro sign 0x20AC, gives 0. Code point 0 gives 0
    // as well, so the result alone does not tell the two apart.
    return 0;
}
