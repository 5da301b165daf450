// The clock, random numbers, the typed line, numbers as text, and the end of
// the program. Called by the game thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Called wherever the game needs the time: seconds, as a double, counted from
// a fixed point long before the program started (the machine's start).
double clockSeconds();

// Called at start-up: seeds the random generator. A seed of -1 means a reading
// of clockSeconds. The seed is cut to 32 bits by truncation toward zero, and
// one value is drawn and dropped.
void seedRandom(double seed);

// Called for every random choice: k / 32768, with k the generator's next
// 15-bit value, so 0 <= value < 1.
double randomUnit();

// Called at start-up for the difficulty: prints the prompt and "? " at the text
// cursor, echoes the typed characters with a block cursor until Enter, and
// returns the line from its first non-blank up to its first comma (or, for a
// line that starts with a double quote, up to the next double quote).
std::string promptLine(std::string_view prompt);

// Called on the typed difficulty: the number at the start of the text after
// blanks: &H, &O or &B (either case) followed by digits of base 16, 8 or 2, or
// a decimal number with sign, fraction and exponent. No number gives 0.
double parseNumber(std::string_view text);

// Decimal digits of a value, "-" first when negative, no leading blank.
struct IntegerText {
    char chars[12];
    int length;

    std::string_view text() const { return std::string_view(chars, static_cast<std::size_t>(length)); }
};
IntegerText integerText(std::int32_t value);

// Called to end the game: closes the window and ends the process with the code.
[[noreturn]] void endProgram(int code);

// Called at start-up when setScreenMode found no window: prints one line,
// "cannot open the game window: " and the reason, on standard error and ends
// the process with status 1.
[[noreturn]] void endWithoutWindow();
