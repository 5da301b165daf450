// Numbers read from typed text, and whole numbers written as text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "services.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

int digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 99;
}

// &H, &O or &B and the digits of that base; reading stops at the first
// character that is not one of them.
double parsePrefixed(std::string_view digits, int base) {
    double value = 0;
    for (char c : digits) {
        const int digit = digitValue(c);
        if (digit >= base) break;
        value = value * base + digit;
    }
    return value;
}

// Length of the leading decimal number: sign, digits, fraction, exponent.
// Zero when there are no digits before the exponent.
std::size_t decimalLength(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j])) ++j;
            i = j;
        }
    }
    return i;
}

}  // namespace

double parseNumber(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && isBlank(text[start])) ++start;
    text.remove_prefix(start);

    if (text.size() >= 2 && text[0] == '&') {
        switch (text[1]) {
            case 'H': case 'h': return parsePrefixed(text.substr(2), 16);
            case 'O': case 'o': return parsePrefixed(text.substr(2), 8);
            case 'B': case 'b': return parsePrefixed(text.substr(2), 2);
            default: return 0;
        }
    }

    const std::size_t length = decimalLength(text);
    if (length == 0) return 0;
    // strtod rounds correctly, to 0 or infinity beyond the range of a double
    // too, in glibc and in the browser edition's libc alike; the latter's C++
    // library has no from_chars for doubles. The program never sets a locale,
    // so the point is the decimal point.
    const std::string number(text.substr(0, length));
    return std::strtod(number.c_str(), nullptr);
}

IntegerText integerText(std::int32_t value) {
    IntegerText text{};
    // Digits of the magnitude, from the right, in 64 bits so that the most
    // negative value has a magnitude too.
    std::int64_t magnitude = value < 0 ? -static_cast<std::int64_t>(value) : value;
    char reversed[12];
    int count = 0;
    do {
        reversed[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) text.chars[text.length++] = '-';
    while (count > 0) text.chars[text.length++] = reversed[--count];
    return text;
}
