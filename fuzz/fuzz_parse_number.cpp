// parseNumber on any bytes, held against a plain reading of the same rules
// written out again here.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "services.h"

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int digitOf(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 99;
}

// The digits of the base, as an integer while it is exact (below 2^53), then
// in doubles as v * base + d: base and digits are powers of two or small, so
// each step rounds once, and a long string may come out below its exact value.
double readPrefixed(std::string_view digits, int base) {
    constexpr std::uint64_t exactLimit = std::uint64_t{1} << 53;
    std::uint64_t exact = 0;
    std::size_t i = 0;
    for (; i < digits.size() && digitOf(digits[i]) < base; ++i) {
        if (exact >= exactLimit / static_cast<std::uint64_t>(base)) break;
        exact = exact * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digitOf(digits[i]));
    }
    double value = static_cast<double>(exact);
    for (; i < digits.size() && digitOf(digits[i]) < base; ++i) value = value * base + digitOf(digits[i]);
    return value;
}

double reference(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    text.remove_prefix(i);

    if (!text.empty() && text[0] == '&') {
        const char letter = text.size() > 1 ? text[1] : '\0';
        if (letter == 'H' || letter == 'h') return readPrefixed(text.substr(2), 16);
        if (letter == 'O' || letter == 'o') return readPrefixed(text.substr(2), 8);
        if (letter == 'B' || letter == 'b') return readPrefixed(text.substr(2), 2);
        return 0;
    }

    std::size_t end = 0;
    if (end < text.size() && (text[end] == '+' || text[end] == '-')) ++end;
    std::size_t digits = 0;
    while (end < text.size() && isDigit(text[end])) ++end, ++digits;
    if (end < text.size() && text[end] == '.') ++end;
    while (end < text.size() && isDigit(text[end])) ++end, ++digits;
    if (digits == 0) return 0;
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        std::size_t exponent = end + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
        if (exponent < text.size() && isDigit(text[exponent])) {
            while (exponent < text.size() && isDigit(text[exponent])) ++exponent;
            end = exponent;
        }
    }
    const std::string number(text.substr(0, end));
    return std::strtod(number.c_str(), nullptr);
}

[[noreturn]] void fail(std::string_view text, double got, double expected) {
    char what[120];
    std::snprintf(what, sizeof what, "parseNumber gave %.17g, the reference reading %.17g", got, expected);
    fuzzFailure(what, text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const double got = parseNumber(text);
    const double expected = reference(text);
    if (std::isnan(got) || std::isnan(expected)) fail(text, got, expected);
    // Bit for bit, so that a zero's sign counts as well.
    if (got != expected || std::signbit(got) != std::signbit(expected)) fail(text, got, expected);
    return 0;
}
