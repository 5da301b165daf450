// Text on the work page: 80 x 60 cells of 8 x 8 pixels, each character drawn
// opaque (glyph in the text colour, the rest of its cell in colour 0).
#include "text.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "font.h"
#include "graphics.h"
#include "page_showing.h"
#include "platform_state.h"
#include "services.h"

namespace {

// A glyph row's eight bits as the eight pixels of its cell, leftmost bit first:
// 0xFF where the glyph is drawn, 0 for the background.
constexpr auto buildRowMasks() {
    std::array<std::array<std::uint8_t, textCellSize>, 256> masks{};
    for (int bits = 0; bits < 256; ++bits) {
        for (int x = 0; x < textCellSize; ++x) masks[bits][x] = (bits & (0x80 >> x)) ? 0xFF : 0;
    }
    return masks;
}

constexpr auto glyphRowMasks = buildRowMasks();

// Scrolls the work page up one text row.
void scrollWorkPage() {
    std::uint8_t* pixels = workPixels();
    constexpr int rowBytes = textCellSize * screenWidth;
    std::memmove(pixels, pixels + rowBytes, pageBytes - rowBytes);
    std::memset(pixels + pageBytes - rowBytes, 0, rowBytes);
}

}  // namespace

void startNextTextRow() {
    platform.textColumn = 1;
    if (platform.textRow >= textRows) {
        scrollWorkPage();
        platform.textRow = textRows;
    } else {
        ++platform.textRow;
    }
}

void putGlyphAtCursor(std::uint8_t c) {
    putGlyphAt(platform.textRow, platform.textColumn, c);
    if (++platform.textColumn > textColumns) startNextTextRow();
}

namespace {

void printUnlocked(std::string_view text, bool endLine) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<std::uint8_t>(text[i]);
        if (c == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            startNextTextRow();
        } else if (c == '\n') {
            startNextTextRow();
        } else {
            putGlyphAtCursor(c);
        }
    }
    if (endLine) startNextTextRow();
}

}  // namespace

void putGlyphAt(int row, int column, std::uint8_t c) {
    const std::uint8_t* rows = glyphRows(c);
    const std::uint64_t foreground = 0x0101010101010101u * static_cast<std::uint8_t>(platform.textColour);
    std::uint8_t* cell = workPixels() + (row - 1) * textCellSize * screenWidth + (column - 1) * textCellSize;
    for (int y = 0; y < textCellSize; ++y) {
        std::uint64_t mask;
        std::memcpy(&mask, glyphRowMasks[rows[y]].data(), textCellSize);
        const std::uint64_t pixels = foreground & mask;
        std::memcpy(cell + y * screenWidth, &pixels, textCellSize);
    }
}

void setTextColour(int colour) {
    platform.textColour = colour & 255;
}

void setTextCursor(int row, int column) {
    if (row >= 1) platform.textRow = std::min(row, textRows);
    if (column >= 1) platform.textColumn = std::min(column, textColumns);
}

void printText(std::string_view text, bool endLine) {
    DrawGuard guard;
    printUnlocked(text, endLine);
}

void printInteger(std::int32_t value, bool endLine) {
    const IntegerText digits = integerText(value);
    DrawGuard guard;
    if (value >= 0) printUnlocked(" ", false);
    printUnlocked(digits.text(), endLine);
}
