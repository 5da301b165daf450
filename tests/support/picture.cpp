/*
 * Turns captured pixels back into text and colours. Each 8 x 8 cell is reduced to a 64-bit mask of
 * its non-black pixels, which is looked up in a table built once from the game's glyphs. Reading
 * text, whole rows and text colours all goes through cellAt, which gets its pixels from the
 * bounds-checked pixel(). A capture of an enlarged window has to pass through scaledDown first,
 * since the cells are measured in unscaled pixels. An empty picture stands for input that could
 * not be used.
 */
#include "picture.h"

#include <cstdint>
#include <unordered_map>

#include "font.h"
#include "graphics.h"
#include "palette.h"

namespace {

constexpr int cellSize = textCellSize;
constexpr char noGlyph = '~';

// The first row ends up in the top byte. cellAt builds its mask in the same order, row by row from
// the left, and the two must stay alike or no glyph is found.
std::uint64_t maskOf(const std::uint8_t* rows) {
    std::uint64_t mask = 0;
    for (int r = 0; r < cellSize; ++r) mask = (mask << 8) | rows[r];
    return mask;
}

// Glyph of each cell pattern. Several codes share a pattern (0, 32 and 255
// are all blank); printable ASCII is preferred, then the lowest code.
const std::unordered_map<std::uint64_t, int>& glyphsByMask() {
    static const std::unordered_map<std::uint64_t, int> glyphs = [] {
        std::unordered_map<std::uint64_t, int> byMask;
        // emplace keeps the entry that is already there, so the order of the two loops sets the
        // preference: the blank pattern is stored as 32 here, and codes 0 and 255 do not replace
        // it below.
        for (int c = 32; c < 127; ++c) byMask.emplace(maskOf(glyphRows(static_cast<std::uint8_t>(c))), c);
        for (int c = 0; c < 256; ++c) byMask.emplace(maskOf(glyphRows(static_cast<std::uint8_t>(c))), c);
        return byMask;
    }();
    return glyphs;
}

const Rgb black{0, 0, 0};

}  // namespace

Rgb paletteRgb(int index) {
    const PaletteColour c = paletteColour(index);
    return {c.red, c.green, c.blue};
}

int paletteIndexOf(Rgb colour) {
    for (int i = 0; i < 256; ++i) {
        if (paletteRgb(i) == colour) return i;
    }
    return -1;
}

Picture::Picture(std::vector<Rgb> pixels, int width, int height)
    : pixels_(std::move(pixels)), width_(width), height_(height) {
    // A wrong pixel count leaves the picture empty although width and height keep the values
    // given, so callers must test empty(). The cast makes the product a size_t and not an int.
    if (pixels_.size() != static_cast<std::size_t>(width) * height) pixels_.clear();
}

Rgb Picture::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return black;
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

Picture::Cell Picture::cellAt(int row, int column) const {
    std::uint64_t mask = 0;
    std::optional<Rgb> colour;
    bool oneColour = true;
    for (int dy = 0; dy < cellSize; ++dy) {
        for (int dx = 0; dx < cellSize; ++dx) {
            // Rows and columns count from 1: row 2, column 3 starts at x 16, y 8.
            const Rgb p = pixel((column - 1) * cellSize + dx, (row - 1) * cellSize + dy);
            mask <<= 1;
            // Black counts as background, so a glyph drawn in black reads as a blank.
            if (p == black) continue;
            mask |= 1;
            if (!colour) colour = p;
            oneColour = oneColour && *colour == p;
        }
    }
    const auto& glyphs = glyphsByMask();
    const auto found = glyphs.find(mask);
    // A cell in two colours is refused even if its shape matches a glyph. A wholly black cell has
    // mask 0 and gives the blank, with no colour.
    if (!oneColour || found == glyphs.end()) return {-1, std::nullopt};
    return {found->second, colour};
}

int Picture::glyphAt(int row, int column) const { return cellAt(row, column).glyph; }

std::string Picture::text(int row, int column, int length) const {
    std::string cells;
    for (int c = column; c < column + length; ++c) {
        const int glyph = glyphAt(row, c);
        cells.push_back(glyph < 0 ? noGlyph : static_cast<char>(glyph));
    }
    return cells;
}

std::string Picture::row(int row) const {
    std::string cells = text(row, 1, 80);
    // For a row of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
    // string is erased.
    cells.erase(cells.find_last_not_of(' ') + 1);
    return cells;
}

std::optional<Rgb> Picture::textColour(int row, int column, int length) const {
    std::optional<Rgb> shared;
    for (int c = column; c < column + length; ++c) {
        const Cell cell = cellAt(row, c);
        if (cell.glyph < 0) return std::nullopt;
        // Blanks have no colour and do not break a match; if all cells are blank, the result is
        // nullopt.
        if (!cell.colour) continue;
        if (shared && *shared != *cell.colour) return std::nullopt;
        shared = cell.colour;
    }
    return shared;
}

Picture scaledDown(const std::vector<Rgb>& shown, int scale) {
    const int shownWidth = screenWidth * scale;
    // The size is checked before any indexing; at scale 2 the capture must hold 1280 x 960 pixels.
    if (shown.size() != static_cast<std::size_t>(shownWidth) * screenHeight * scale) return {};
    std::vector<Rgb> pixels;
    pixels.reserve(static_cast<std::size_t>(screenWidth) * screenHeight);
    for (int y = 0; y < screenHeight; ++y) {
        for (int x = 0; x < screenWidth; ++x) {
            // The block's top left pixel: at scale 2, x 3 and y 1 give 2 * 1280 + 6 = 2566.
            const std::size_t corner = static_cast<std::size_t>(y * scale) * shownWidth + x * scale;
            const Rgb colour = shown[corner];
            for (int dy = 0; dy < scale; ++dy) {
                for (int dx = 0; dx < scale; ++dx) {
                    if (shown[corner + static_cast<std::size_t>(dy) * shownWidth + dx] != colour) return {};
                }
            }
            pixels.push_back(colour);
        }
    }
    return Picture(std::move(pixels), screenWidth, screenHeight);
}
