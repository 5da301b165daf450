// Text printing on any bytes at any cursor, held against a model of the text
// cells: the cursor, wrapping, line ends, scrolling, and nothing drawn beyond
// the work page's cells.
//
// Input: byte 0 picks the work page (bit 0), byte 1 the text colour; then
// operations, each a byte whose value % 4 says which:
//   0  setTextCursor(row, column), two 16-bit signed little-endian values;
//   1  printText(n bytes, no line end), n the next byte, 0 meaning the rest;
//   2  the same with the line end;
//   3  clearScreen().
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "fuzz_support.h"
#include "graphics.h"
#include "scripted.h"

namespace {

constexpr int blankCell = -1;

// The 8 x 8 glyph of each code as the text drew it at row 1, column 1, one
// byte per pixel row, bit 7 leftmost. Codes 10 and 13 are never drawn.
std::uint8_t glyph[256][8];

struct Reader {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;

    bool done() const { return at >= size; }
    std::uint8_t byte() { return at < size ? data[at++] : 0; }
    int signed16() {
        const int low = byte();
        return static_cast<std::int16_t>(low | byte() << 8);
    }
    std::string_view bytes(std::size_t n) {
        if (n == 0 || n > size - at) n = size - at;
        const std::string_view text(reinterpret_cast<const char*>(data + at), n);
        at += n;
        return text;
    }
};

struct Cells {
    std::array<std::array<int, textColumns>, textRows> code;  // blankCell where nothing was drawn
    int row = 1;
    int column = 1;

    void clear() {
        for (auto& r : code) r.fill(blankCell);
        row = 1;
        column = 1;
    }

    void nextRow() {
        column = 1;
        if (row < textRows) {
            ++row;
            return;
        }
        for (int r = 0; r + 1 < textRows; ++r) code[r] = code[r + 1];
        code[textRows - 1].fill(blankCell);
    }

    void print(std::string_view text, bool endLine) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\r') {
                if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
                nextRow();
            } else if (text[i] == '\n') {
                nextRow();
            } else {
                code[row - 1][column - 1] = static_cast<std::uint8_t>(text[i]);
                if (++column > textColumns) nextRow();
            }
        }
        if (endLine) nextRow();
    }
};

Cells cells;

void checkCursor(std::string_view input) {
    if (scripted::textRow() != cells.row || scripted::textColumn() != cells.column) {
        fuzzFailure("the text cursor is not where the model has it", input);
    }
}

// A coordinate in range is taken as it is, one below 1 is kept; one beyond the
// grid must still end on it.
int cursorAfter(int asked, int kept, int limit, int actual, std::string_view input) {
    if (actual < 1 || actual > limit) fuzzFailure("setTextCursor left the cursor off the grid", input);
    if (asked < 1) return kept;
    if (asked <= limit) return asked;
    return actual;
}

// The page the model expects: the glyphs of its cells in the colour, 0 elsewhere.
FUZZ_UNTRACED const std::uint8_t* expectedPage(std::uint8_t colour) {
    static std::uint8_t page[screenWidth * screenHeight];
    std::memset(page, 0, sizeof page);
    for (int r = 0; r < textRows; ++r) {
        for (int c = 0; c < textColumns; ++c) {
            const int code = cells.code[r][c];
            if (code == blankCell) continue;
            for (int y = 0; y < 8; ++y) {
                std::uint8_t* line = page + (r * 8 + y) * screenWidth + c * 8;
                for (int x = 0; x < 8; ++x) line[x] = (glyph[code][y] & (0x80 >> x)) ? colour : 0;
            }
        }
    }
    return page;
}

FUZZ_UNTRACED void checkPages(int work, std::uint8_t colour, std::string_view input) {
    static const std::uint8_t blankPage[screenWidth * screenHeight] = {};
    if (std::memcmp(scripted::pageData(1 - work), blankPage, sizeof blankPage) != 0) {
        fuzzFailure("the page not drawn into changed", input);
    }
    const std::uint8_t* page = scripted::pageData(work);
    const std::uint8_t* expected = expectedPage(colour);
    if (std::memcmp(page, expected, sizeof blankPage) == 0) return;
    for (std::size_t i = 0; i < sizeof blankPage; ++i) {
        if (page[i] != 0 && page[i] != colour) fuzzFailure("a pixel neither 0 nor the text colour", input);
    }
    fuzzFailure("a text cell differs from the model", input);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    for (int c = 0; c < 256; ++c) {
        if (c == '\n' || c == '\r') continue;
        scripted::reset();
        const char text[1] = {static_cast<char>(c)};
        printText(std::string_view(text, 1), false);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                if (scripted::pixel(0, x, y) != 0) glyph[c][y] |= static_cast<std::uint8_t>(0x80 >> x);
            }
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    Reader in{data, size};
    const int work = in.byte() & 1;
    const std::uint8_t colour = in.byte();

    scripted::reset();
    setPages(work, -1);
    setTextColour(colour);
    cells.clear();
    while (!in.done()) {
        const int operation = in.byte() % 4;
        switch (operation) {
            case 0: {
                const int row = in.signed16();
                const int column = in.signed16();
                setTextCursor(row, column);
                cells.row = cursorAfter(row, cells.row, textRows, scripted::textRow(), input);
                cells.column = cursorAfter(column, cells.column, textColumns, scripted::textColumn(), input);
                break;
            }
            case 1:
            case 2: {
                const bool endLine = operation == 2;
                const std::string_view text = in.bytes(in.byte());
                printText(text, endLine);
                cells.print(text, endLine);
                break;
            }
            default:
                clearScreen();
                cells.clear();
        }
        checkCursor(input);
    }
    checkPages(work, colour, input);
    return 0;
}
