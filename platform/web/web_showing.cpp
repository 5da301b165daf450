// The shown page onto the page's canvas.
//
// The canvas holds the picture at its own 640 x 480 and the browser scales
// it, sharp, to the whole multiple that fits; so an animation frame converts
// and copies at most one page, and only the rows that changed since the last.
#include "web_showing.h"

#include <cstdint>
#include <cstring>

#include "backend_calls.h"
#include "graphics.h"
#include "palette.h"
#include "present.h"
#include "web_page.h"

namespace {

struct CanvasPicture {
    bool filled = false;  // whether the canvas has had a whole picture yet
    std::uint32_t colours[256] = {};  // the palette as the canvas's bytes: red, green, blue, alpha
    std::uint8_t lastShown[screenWidth * screenHeight] = {};
    std::uint32_t pixels[screenWidth * screenHeight] = {};
};

CanvasPicture canvas;

void fillColours() {
    for (int i = 0; i < 256; ++i) {
        const PaletteColour c = paletteColour(i);
        canvas.colours[i] = 0xFF000000u | std::uint32_t{c.blue} << 16 | std::uint32_t{c.green} << 8 | c.red;
    }
}

bool rowChanged(const std::uint8_t* page, int row) {
    const std::size_t at = static_cast<std::size_t>(row) * screenWidth;
    return std::memcmp(page + at, canvas.lastShown + at, screenWidth) != 0;
}

}  // namespace

void showShownPage() {
    if (!canvas.filled) fillColours();
    const std::uint8_t* page = beginShowingPage();
    int first = 0;
    int last = screenHeight - 1;
    if (canvas.filled) {
        while (first < screenHeight && !rowChanged(page, first)) ++first;
        while (last > first && !rowChanged(page, last)) --last;
    }
    const int rowCount = last - first + 1;
    if (rowCount > 0) {
        presentPageRows(page, canvas.colours, canvas.pixels, screenWidth * 4, {0, 0, screenWidth, screenHeight}, first,
                        rowCount);
        const std::size_t at = static_cast<std::size_t>(first) * screenWidth;
        std::memcpy(canvas.lastShown + at, page + at, static_cast<std::size_t>(rowCount) * screenWidth);
    }
    endShowingPage();
    if (rowCount > 0) webPagePutRows(canvas.pixels, screenWidth, first, rowCount);
    canvas.filled = true;
}
