// The keys as the machine names them, USB HID usages of the keyboard page
// (SDL's scancodes are these, and a browser's KeyboardEvent.code names
// them), turned into the PC's set-1 scan codes that the game reads.
#pragma once

#include <cstdint>

// The usages the key rules name.
namespace hidUsage {
inline constexpr int enter = 0x28;
inline constexpr int escape = 0x29;
inline constexpr int backspace = 0x2A;
inline constexpr int tab = 0x2B;
inline constexpr int f1 = 0x3A;
inline constexpr int f10 = 0x43;
inline constexpr int f11 = 0x44;
inline constexpr int f12 = 0x45;
inline constexpr int insert = 0x49;  // Insert, Home, Page Up, Delete, End, Page Down, the four arrows
inline constexpr int up = 0x52;
inline constexpr int keypadEnter = 0x58;
inline constexpr int keypad1 = 0x59;  // keypad 1 to 9, 0 and the point
inline constexpr int keypad5 = 0x5D;
inline constexpr int keypadPoint = 0x63;
inline constexpr int count = 256;  // usages held apart: 0 to 255
}  // namespace hidUsage

// The set-1 scan code (1 to 127) of a usage, or 0 for a key with none. Keys
// that set 1 sends with an E0 prefix report the code after the prefix: the
// arrows and the block above them share the keypad's codes, keypad Enter is
// Enter's 0x1C, keypad / is /'s 0x35, right Ctrl and right Alt are the left
// ones' 0x1D and 0x38, Print Screen is 0x37; Pause reports 0x45.
int setOneScanCode(int usage);

// The letter that follows character 255 in the key queue for a cursor or
// function key (the key's set-1 code; F11 and F12 give 0x85 and 0x86), or 0
// for a key that is not one of them. Keypad keys count while Num Lock is off.
std::uint8_t extendedKeyLetter(int usage, bool numLock);
