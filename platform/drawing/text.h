// Glyphs at the text cursor, for the typed line's echo and its block cursor.
// Each is called on the game thread inside a DrawGuard.
#pragma once

#include <cstdint>

// One character into the cell at (row, column), with no control meaning (the
// typed line echoes code 10 as its glyph).
void putGlyphAt(int row, int column, std::uint8_t c);

// Character c at the text cursor, which then moves on, wrapping after column 80.
void putGlyphAtCursor(std::uint8_t c);

// The text cursor to column 1 of the next row, scrolling past row 60.
void startNextTextRow();
