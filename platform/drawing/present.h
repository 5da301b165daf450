// A page turned into 32-bit pixels through a palette, at a size.
#pragma once

#include <cstdint>

// Where the picture lies in an output, in output pixels.
struct PictureArea {
    int left;
    int top;
    int width;   // screenWidth times a whole number, or less than screenWidth when shrunk
    int height;  // in the same proportion
};

// How a back end has the picture placed in its output (picture_layout.h):
// at the largest whole multiple that fits (a window, whose size the player
// picks), or at that multiple only where it fills at least two thirds of the
// side that limits it, else as large as fits with its shape kept (a
// browser's viewport, which is the player's whole screen on a phone).
enum class PicturePlacing { wholeMultiple, wholeMultipleFillingTwoThirds };

// Called by the window back end at each refresh, on its service thread, with
// the page from beginShowingPage: the page rows from firstRow, rowCount of
// them, each palette index as the 32-bit word `colours` gives for it, into
// `area` of an output whose rows are `pitch` bytes apart. At a whole multiple
// k each page pixel fills a k x k square, its rows copied from the first; a
// smaller area takes the nearest page pixel. Pixels outside the area are left
// alone. Only the rows that changed need go: a refresh puts only those on
// the screen.
void presentPageRows(const std::uint8_t* page, const std::uint32_t* colours, void* pixels, int pitch, PictureArea area,
                     int firstRow, int rowCount);

// True when the area is a whole multiple of the page, each page row then
// filling `area.width / screenWidth` output rows.
bool isWholeMultiple(PictureArea area);

// The output rows, counted from the picture's top, that page rows firstRow
// to firstRow + rowCount - 1 are drawn into; `first` is the first of them.
struct OutputRows {
    int first;
    int count;
};
OutputRows outputRowsOf(PictureArea area, int firstRow, int rowCount);
