// Numbers read from the typed line, and whole numbers as text.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <limits>

#include "services.h"
#include "test_text.h"

namespace {

struct ParseCase {
    const char* text;
    double value;
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << '"' << shownBriefly(c.text) << "\" gives " << c.value; }

TEST(ParseNumber, ReadsTheLeadingNumber) {
    const ParseCase cases[] = {
        // Decimal, with sign, fraction and exponent.
        ParseCase{"1", 1.0}, ParseCase{"42", 42.0}, ParseCase{"1.5", 1.5}, ParseCase{"-1", -1.0},
        ParseCase{"+2.25", 2.25}, ParseCase{".5", 0.5}, ParseCase{"5.", 5.0}, ParseCase{"1.2", 1.2},
        ParseCase{"2.3", 2.3}, ParseCase{"1e3", 1000.0}, ParseCase{"2.5E-1", 0.25}, ParseCase{"1e+2", 100.0},
        ParseCase{"-3.5e1", -35.0},
        // Leading blanks are skipped; reading stops at the first character that is not part of the number.
        ParseCase{"   7", 7.0}, ParseCase{"\t 8", 8.0}, ParseCase{"12abc", 12.0}, ParseCase{"3 4", 3.0},
        ParseCase{"1e", 1.0}, ParseCase{"1e+", 1.0}, ParseCase{"2.5.1", 2.5}, ParseCase{"1,5", 1.0},
        // Prefixed integers, either case.
        ParseCase{"&H1F", 31.0}, ParseCase{"&hff", 255.0}, ParseCase{"&O17", 15.0}, ParseCase{"&o7", 7.0},
        ParseCase{"&B101", 5.0}, ParseCase{"&b11", 3.0}, ParseCase{"  &H10", 16.0}, ParseCase{"&H1G", 1.0},
        ParseCase{"&O78", 7.0}, ParseCase{"&B102", 2.0}, ParseCase{"&HFFFFFFFF", 4294967295.0},
        // No number at all gives 0.
        ParseCase{"", 0.0}, ParseCase{"   ", 0.0}, ParseCase{"abc", 0.0}, ParseCase{"-", 0.0}, ParseCase{".", 0.0},
        ParseCase{"+.", 0.0}, ParseCase{"&", 0.0}, ParseCase{"&X12", 0.0}, ParseCase{"&H", 0.0}, ParseCase{"e5", 0.0},
        // Beyond the range of a double.
        ParseCase{"1e400", HUGE_VAL}, ParseCase{"-1e400", -HUGE_VAL}, ParseCase{"1e-400", 0.0},
        ParseCase{"0.00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
              "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
              "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
              "00000000000000000000000000000000000000000000000001", 0.0}};
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c));
        EXPECT_EQ(parseNumber(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(ParseNumberRounding, GivesTheNearestDouble) {
    EXPECT_EQ(parseNumber("0.1"), 0.1);
    EXPECT_EQ(parseNumber("9007199254740993"), 9007199254740992.0);  // halfway: to even
    EXPECT_EQ(parseNumber("1.7976931348623157e308"), std::numeric_limits<double>::max());
    EXPECT_EQ(parseNumber("1.7976931348623158e308"), std::numeric_limits<double>::max());
    EXPECT_EQ(parseNumber("1.7976931348623159e308"), HUGE_VAL);  // past the halfway point to the next power of two
    EXPECT_EQ(parseNumber("2.2250738585072011e-308"), 2.2250738585072009e-308);  // to the largest subnormal
    EXPECT_EQ(parseNumber("4e-320"), 3.999955468730732e-320);
    EXPECT_EQ(parseNumber("2.4703282292062328e-324"), std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(parseNumber("2.4703282292062327e-324"), 0.0);  // below half the smallest subnormal
    EXPECT_TRUE(std::signbit(parseNumber("-1e-400")));
}

struct TextCase {
    std::int32_t value;
    const char* text;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.value; }

TEST(IntegerTextTable, WritesDigitsWithNoLeadingBlank) {
    const TextCase cases[] = {
        TextCase{0, "0"}, TextCase{7, "7"}, TextCase{57, "57"}, TextCase{-1, "-1"}, TextCase{1000, "1000"},
        TextCase{2147483647, "2147483647"}, TextCase{-2147483647 - 1, "-2147483648"}};
    for (const TextCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c));
        EXPECT_EQ(integerText(c.value).text(), c.text);
    }
}

}  // namespace
