// The shown page through a back end's pixel sink: only the rows that changed
// since the page last shown through it.
#include <cstring>

#include "backend_calls.h"
#include "graphics.h"
#include "page_showing.h"
#include "palette.h"
#include "picture_layout.h"
#include "pointer_state.h"

namespace {

// Rows that changed are put on the screen in bands; bands closer than this
// are joined, and past the last band that may be had the rest is one band.
constexpr int bandGap = 8;
constexpr int bandLimit = sinkRectLimit;

struct RowBand {
    int first;
    int count;
};

// What the service thread keeps of its showings.
struct LastShown {
    const PixelSink* sink = nullptr;
    int width = 0;
    int height = 0;
    PictureArea placed{};             // the picture's place in the output
    std::uint32_t colours[256] = {};  // the palette in the sink's pixel words
    std::uint8_t page[pageBytes] = {};  // the page as last put on the screen
};

LastShown last;

// The bands of page rows that differ from what the screen shows; counts them.
int changedBands(const std::uint8_t* page, RowBand* bands) {
    int count = 0;
    int lastChanged = -bandGap - 1;
    for (int y = 0; y < screenHeight; ++y) {
        const std::size_t at = static_cast<std::size_t>(y) * screenWidth;
        if (std::memcmp(page + at, last.page + at, screenWidth) == 0) continue;
        if (count > 0 && (y - lastChanged <= bandGap || count == bandLimit)) {
            bands[count - 1].count = y - bands[count - 1].first + 1;
        } else {
            bands[count++] = {y, 1};
        }
        lastChanged = y;
    }
    return count;
}

}  // namespace

void showShownPage(const PixelSink& sink) {
    const SinkPixels pixels = sink.take();
    if (pixels.pixels == nullptr) return;
    const bool whole = pixels.renewed || &sink != last.sink || pixels.width != last.width || pixels.height != last.height;
    if (whole) {
        last.sink = &sink;
        last.width = pixels.width;
        last.height = pixels.height;
        for (int i = 0; i < 256; ++i) {
            const PaletteColour c = paletteColour(i);
            last.colours[i] = sink.colour(c.red, c.green, c.blue);
        }
    }
    const PictureArea placed = placePicture(pixels.width, pixels.height, sink.placing);
    const PictureArea ownSize{0, 0, screenWidth, screenHeight};
    if (sink.placed && (whole || placed.left != last.placed.left || placed.top != last.placed.top ||
                        placed.width != last.placed.width || placed.height != last.placed.height)) {
        sink.placed(placed);
    }
    last.placed = placed;
    // The pixels the picture is drawn into: the output's, or the picture's own.
    const PictureArea area = sink.placed ? ownSize : placed;
    const std::uint8_t* page = beginShowingPage();
    RowBand bands[bandLimit];
    const bool everything = whole || !isWholeMultiple(area);
    const int bandCount = everything ? 1 : changedBands(page, bands);
    if (everything) bands[0] = {0, screenHeight};
    SinkRect rects[bandLimit];
    for (int b = 0; b < bandCount; ++b) {
        if (sink.drawRows) {
            sink.drawRows(page, last.colours, area, bands[b].first, bands[b].count);
        } else {
            presentPageRows(page, last.colours, pixels.pixels, pixels.pitch, area, bands[b].first, bands[b].count);
        }
        const std::size_t at = static_cast<std::size_t>(bands[b].first) * screenWidth;
        std::memcpy(last.page + at, page + at, static_cast<std::size_t>(bands[b].count) * screenWidth);
        const OutputRows rows = outputRowsOf(area, bands[b].first, bands[b].count);
        rects[b] = {area.left, area.top + rows.first, area.width, rows.count};
    }
    endShowingPage();
    if (whole) {
        const SinkRect all = sink.placed ? SinkRect{0, 0, screenWidth, screenHeight}
                                         : SinkRect{0, 0, pixels.width, pixels.height};
        sink.put(&all, 1, true);
    } else {
        sink.put(rects, bandCount, false);
    }
}
