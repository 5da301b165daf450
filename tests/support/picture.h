// One picture of the game's window, read as the player sees it: pixels in
// palette colours and the 80 x 60 grid of 8 x 8 text cells, decoded by
// comparing each cell with the game's own glyphs.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "x11_session.h"

// The RGB of a palette entry, as the window shows it.
Rgb paletteRgb(int index);
// The lowest palette entry of this RGB, or -1: for messages.
int paletteIndexOf(Rgb colour);

class Picture {
public:
    Picture() = default;
    Picture(std::vector<Rgb> pixels, int width, int height);

    bool empty() const { return pixels_.empty(); }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<Rgb>& pixels() const { return pixels_; }

    // Black outside the picture.
    Rgb pixel(int x, int y) const;
    bool hasColour(int x, int y, int paletteIndex) const { return pixel(x, y) == paletteRgb(paletteIndex); }

    // Text cells, rows and columns counted from 1. A cell's glyph is the one
    // whose set pixels are exactly the cell's non-black pixels, all in one
    // colour; -1 for a cell that holds no glyph (a drawing, or nothing known).
    int glyphAt(int row, int column) const;
    // The cells as characters, '~' for a cell without a glyph.
    std::string text(int row, int column, int length) const;
    // The whole row, blanks at its end left out.
    std::string row(int row) const;
    // The colour of the glyphs of these cells, if every non-blank one has the same.
    std::optional<Rgb> textColour(int row, int column, int length) const;

private:
    struct Cell {
        int glyph;
        std::optional<Rgb> colour;
    };
    Cell cellAt(int row, int column) const;

    std::vector<Rgb> pixels_;
    int width_ = 0;
    int height_ = 0;
};

// The 640 x 480 picture in a capture of exactly its scale x scale blocks, as
// a window shows it at a whole multiple: every scale-th pixel; empty if any
// block is not all one colour.
Picture scaledDown(const std::vector<Rgb>& shown, int scale);
