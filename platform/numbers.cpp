// Numbers read from typed text, and whole numbers written as text.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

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

// The power of ten of a decimal number's leading digit, saturated far beyond
// the range of a double: tells a number too large for a double from one too
// small for it.
long decimalExponent(std::string_view number) {
    constexpr long limit = 1000000000;
    long exponent = 0;
    const std::size_t e = number.find_first_of("eE");
    if (e != std::string_view::npos) {
        std::size_t i = e + 1;
        const bool negative = number[i] == '-';
        if (number[i] == '+' || number[i] == '-') ++i;
        for (; i < number.size(); ++i) exponent = std::min(limit, exponent * 10 + (number[i] - '0'));
        if (negative) exponent = -exponent;
        number = number.substr(0, e);
    }
    const std::size_t point = std::min(number.find('.'), number.size());
    const std::size_t first = number.find_first_of("123456789");
    if (first == std::string_view::npos) return -limit;
    const long position = first < point ? static_cast<long>(point - first) - 1 : -static_cast<long>(first - point);
    return exponent + position;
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
    // from_chars takes no leading plus sign.
    std::string_view number = text.substr(0, length);
    bool negative = false;
    if (number[0] == '+' || number[0] == '-') {
        negative = number[0] == '-';
        number.remove_prefix(1);
    }
    double value = 0;
    if (std::from_chars(number.data(), number.data() + number.size(), value).ec == std::errc::result_out_of_range) {
        value = decimalExponent(number) > 0 ? HUGE_VAL : 0.0;
    }
    return negative ? -value : value;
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
