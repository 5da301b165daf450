// Text in 8 x 8 cells: opaque glyphs, wrapping, line ends, scrolling, numbers.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "graphics.h"
#include "scripted.h"

namespace {

// Checks text printing by reading back cells, pixels and the cursor after each call. Cells are
// addressed by row and column from 1, pixels by x and y from 0, so row r covers y from 8(r - 1) to
// 8r - 1. Cursor and colour persist between calls, which is why every test or table case starts
// with scripted::reset() and why the order of prints matters.
class Text : public ::testing::Test {
protected:
    void SetUp() override { scripted::reset(); }
};

TEST_F(Text, StartsTopLeftInWhite) {
    printText("Hi", false);
    EXPECT_EQ(scripted::textAt(0, 1, 1, 2), "Hi");
    EXPECT_EQ(scripted::cellColour(0, 1, 1), 15);
    EXPECT_EQ(scripted::textColumn(), 3);
}

TEST_F(Text, CellsAreOpaque) {
    fillBox(0, 0, 639, 15, 48);
    setTextColour(40);
    setTextCursor(1, 2);
    printText("A", false);
    // The glyph in the text colour, the rest of the cell in colour 0, the neighbours untouched.
    int foreground = 0, background = 0;
    // Row 1, column 2 is the cell with x from 8 to 15 and y from 0 to 7. The three pixels checked
    // afterwards lie just left of it, right of it and below it.
    for (int y = 0; y < 8; ++y) {
        for (int x = 8; x < 16; ++x) {
            const int c = scripted::pixel(0, x, y);
            EXPECT_TRUE(c == 40 || c == 0) << x << "," << y;
            (c == 40 ? foreground : background)++;
        }
    }
    EXPECT_GT(foreground, 10);
    EXPECT_GT(background, 30);
    EXPECT_EQ(scripted::pixel(0, 7, 3), 48);
    EXPECT_EQ(scripted::pixel(0, 16, 3), 48);
    EXPECT_EQ(scripted::pixel(0, 10, 8), 48);
}

TEST_F(Text, ColourLastsUntilSetAgain) {
    setTextColour(7);
    printText("a", true);
    printText("b", true);
    // The first print ended its line, so the b is in row 2, column 1.
    EXPECT_EQ(scripted::cellColour(0, 2, 1), 7);
    EXPECT_EQ(scripted::textColour(), 7);
}

TEST_F(Text, CursorValuesBelowOneKeepThatCoordinate) {
    setTextCursor(5, 10);
    setTextCursor(0, 20);
    EXPECT_EQ(scripted::textRow(), 5);
    EXPECT_EQ(scripted::textColumn(), 20);
    setTextCursor(7, -3);
    EXPECT_EQ(scripted::textRow(), 7);
    EXPECT_EQ(scripted::textColumn(), 20);
}

// The expected rows are three cells wide, with blanks written out, so a stray character after the
// text fails too.
struct LineEndCase {
    const char* text;
    bool endLine;
    int row, column;  // where the cursor ends
    const char* rowOne;
    const char* rowTwo;
};

// GoogleTest finds this overload by argument type when PrintToString is called, and the trace then
// names line ends as LF and CR instead of breaking the message.
void PrintTo(const LineEndCase& c, std::ostream* os) {
    for (const char* p = c.text; *p; ++p) *os << (*p == '\n' ? "LF" : *p == '\r' ? "CR" : std::string(1, *p));
    *os << (c.endLine ? " ending the line" : "");
}

// CR followed by LF counts as one line end, but LF followed by CR as two, which puts the b in row
// 3. A line end in the text and endLine add up: "a" with both finishes in row 3.
TEST(LineEnds, StartTheNextRow) {
    const LineEndCase cases[] = {
        LineEndCase{"ab", false, 1, 3, "ab ", "   "}, LineEndCase{"ab", true, 2, 1, "ab ", "   "},
        LineEndCase{"a\nb", false, 2, 2, "a  ", "b  "}, LineEndCase{"a\rb", false, 2, 2, "a  ", "b  "},
        LineEndCase{"a\r\nb", false, 2, 2, "a  ", "b  "}, LineEndCase{"a\n\rb", false, 3, 2, "a  ", "   "},
        LineEndCase{"a\n", true, 3, 1, "a  ", "   "}};
    for (const LineEndCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c));
        scripted::reset();
        printText(c.text, c.endLine);
        EXPECT_EQ(scripted::textRow(), c.row);
        EXPECT_EQ(scripted::textColumn(), c.column);
        EXPECT_EQ(scripted::textAt(0, 1, 1, 3), c.rowOne);
        EXPECT_EQ(scripted::textAt(0, 2, 1, 3), c.rowTwo);
    }
}

TEST_F(Text, WrapsAfterColumnEighty) {
    // x and y fill columns 79 and 80, z goes to column 1 of the next row, and the cursor stops
    // after it in column 2.
    setTextCursor(1, 79);
    printText("xyz", false);
    EXPECT_EQ(scripted::textAt(0, 1, 79, 2), "xy");
    EXPECT_EQ(scripted::textAt(0, 2, 1, 1), "z");
    EXPECT_EQ(scripted::textRow(), 2);
    EXPECT_EQ(scripted::textColumn(), 2);
}

TEST_F(Text, ScrollsUpOneRowPastRowSixty) {
    setTextCursor(1, 1);
    printText("top", false);
    setTextCursor(59, 1);
    printText("second", false);
    setTextCursor(60, 1);
    // Ending the line in row 60 is what scrolls: row 59 moves to 58, row 60 to 59, and the text in
    // row 1 is lost.
    printText("last", true);
    // The page moved up one row: row 60 is new and blank, the cursor stays on it.
    EXPECT_EQ(scripted::textAt(0, 58, 1, 6), "second");
    EXPECT_EQ(scripted::textAt(0, 59, 1, 4), "last");
    EXPECT_EQ(scripted::textAt(0, 60, 1, 4), "    ");
    EXPECT_EQ(scripted::textAt(0, 1, 1, 3), "   ");
    EXPECT_EQ(scripted::textRow(), 60);
    EXPECT_EQ(scripted::textColumn(), 1);
    printText("more", false);
    EXPECT_EQ(scripted::textAt(0, 60, 1, 4), "more");
}

TEST_F(Text, ScrollMovesPixelsNotOnlyText) {
    fillBox(100, 472, 100, 479, 44);  // in row 60
    setTextCursor(60, 1);
    printText("", true);
    // Row 60 starts at y 472 and moves up 8 pixels, so the bar now covers 464 to 471, and y 475
    // lies in the new blank row.
    EXPECT_EQ(scripted::pixel(0, 100, 465), 44);
    EXPECT_EQ(scripted::pixel(0, 100, 475), 0);
}

struct IntegerCase {
    std::int32_t value;
    const char* shown;
};

void PrintTo(const IntegerCase& c, std::ostream* os) { *os << c.value; }

TEST(Integers, PrintWithABlankOrMinus) {
    // The lowest 32-bit value is written as a subtraction because 2147483648 itself does not fit a
    // 32-bit int before the minus is applied.
    const IntegerCase cases[] = {
        IntegerCase{0, " 0"}, IntegerCase{150, " 150"}, IntegerCase{-7, "-7"},
        IntegerCase{-2147483647 - 1, "-2147483648"}};
    for (const IntegerCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c));
        scripted::reset();
        printInteger(c.value, false);
        const std::string shown = c.shown;
        // Reads one cell more than the number needs, so an extra digit after it would show.
        EXPECT_EQ(scripted::textAt(0, 1, 1, static_cast<int>(shown.size()) + 1), shown + " ");
    }
}

TEST_F(Text, TheStatusLineReadsAsTheGameWritesIt) {
    printText("MegaChow:", false);
    printInteger(150, false);
    printText(" out of:", false);
    printInteger(300, true);
    // The blank after each colon is the sign place of a number that is not negative. The text
    // takes 25 cells, and the 26th is still blank.
    EXPECT_EQ(scripted::textAt(0, 1, 1, 26), "MegaChow: 150 out of: 300 ");
    EXPECT_EQ(scripted::textRow(), 2);
}

}  // namespace
