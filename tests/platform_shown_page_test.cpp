// The shown page through a back end's pixel sink: all of it at first and
// when the sink's pixels are new, then only the bands of rows that changed.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "backend_calls.h"
#include "graphics.h"
#include "scripted.h"

namespace {

// A sink of 32-bit pixels at twice the page's size, recording what it is asked to put.
struct RecordingSink {
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(std::size_t{1280} * 960);
    bool renewNext = true;
    std::vector<SinkRect> put;
    bool putWhole = false;
};

RecordingSink recording;

const PixelSink sink{
    [](std::uint8_t red, std::uint8_t green, std::uint8_t blue) -> std::uint32_t {
        return std::uint32_t{red} << 16 | std::uint32_t{green} << 8 | blue;
    },
    [] {
        const bool renewed = recording.renewNext;
        recording.renewNext = false;
        return SinkPixels{recording.pixels.data(), 1280 * 4, 1280, 960, renewed};
    },
    nullptr,
    [](const SinkRect* rects, int count, bool whole) {
        recording.put.assign(rects, rects + count);
        recording.putWhole = whole;
    },
};

// Rows of output as the sink was asked to put them: first row and count, at scale 2.
struct Band {
    int first;
    int count;
    bool operator==(const Band&) const = default;
};

std::vector<Band> bandsPut() {
    std::vector<Band> bands;
    for (const SinkRect& r : recording.put) {
        EXPECT_EQ(r.x, 0);
        EXPECT_EQ(r.width, 1280);
        bands.push_back({r.y, r.height});
    }
    return bands;
}

struct ShowingCase {
    const char* what;
    std::function<void()> change;  // on the shown page, after a first showing
    std::vector<Band> bands;       // in output rows
};

TEST(ShownPage, PutsOnlyTheBandsOfRowsThatChanged) {
    const ShowingCase cases[] = {
        {"nothing changed", [] {}, {}},
        {"one row", [] { fillBox(10, 100, 20, 100, 4); }, {{200, 2}}},
        {"rows close together are one band", [] {
             fillBox(10, 100, 20, 100, 4);
             fillBox(10, 108, 20, 108, 4);
         }, {{200, 18}}},
        {"rows further apart are two", [] {
             fillBox(10, 100, 20, 100, 4);
             fillBox(10, 109, 20, 109, 4);
         }, {{200, 2}, {218, 2}}},
        {"past the last band there may be, the rest is one band", [] {
             for (int y = 0; y < 20; ++y) fillBox(0, y * 20, 0, y * 20, 4);
         }, {{0, 2},   {40, 2},  {80, 2},  {120, 2}, {160, 2}, {200, 2}, {240, 2}, {280, 2},
             {320, 2}, {360, 2}, {400, 2}, {440, 2}, {480, 2}, {520, 2}, {560, 2}, {600, 162}}},
    };
    for (const ShowingCase& c : cases) {
        SCOPED_TRACE(c.what);
        scripted::reset();
        setPages(0, 0);  // drawn on the shown page, as the level screens are
        recording.renewNext = true;
        showShownPage(sink);
        EXPECT_TRUE(recording.putWhole) << "the first showing puts everything";
        c.change();
        showShownPage(sink);
        EXPECT_FALSE(recording.putWhole);
        EXPECT_EQ(bandsPut(), c.bands);
        // Page pixel (10, 100) drawn at twice its size, through the palette.
        EXPECT_EQ(recording.pixels[std::size_t{1280} * 201 + 21], scripted::pixel(0, 10, 100) == 4 ? 0xAA0000u : 0u);
    }
}

TEST(ShownPage, NewPixelsAreDrawnAndPutWhole) {
    scripted::reset();
    setPages(0, 0);
    recording.renewNext = true;
    showShownPage(sink);
    fillBox(0, 0, 639, 479, 1);
    std::fill(recording.pixels.begin(), recording.pixels.end(), 0);
    recording.renewNext = true;
    showShownPage(sink);
    EXPECT_TRUE(recording.putWhole);
    ASSERT_EQ(recording.put.size(), 1u);
    EXPECT_EQ(recording.put[0].height, 960);
    EXPECT_EQ(recording.pixels[std::size_t{1280} * 959 + 1279], 0x0000AAu);
}

// A second sink of the same size whose pixels are not new, as when the window
// changes its way of showing: its pixels hold nothing of the page yet, and
// its own packing of the palette may differ.
struct OtherSink {
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(std::size_t{1280} * 960);
    bool putWhole = false;
};

OtherSink other;

const PixelSink otherSink{
    [](std::uint8_t red, std::uint8_t green, std::uint8_t blue) -> std::uint32_t {
        return std::uint32_t{blue} << 16 | std::uint32_t{green} << 8 | red;
    },
    [] { return SinkPixels{other.pixels.data(), 1280 * 4, 1280, 960, false}; },
    nullptr,
    [](const SinkRect*, int, bool whole) { other.putWhole = whole; },
};

TEST(ShownPage, AnotherSinkIsDrawnAndPutWhole) {
    scripted::reset();
    setPages(0, 0);
    fillBox(0, 0, 639, 479, 1);
    recording.renewNext = true;
    showShownPage(sink);
    showShownPage(otherSink);
    EXPECT_TRUE(other.putWhole);
    EXPECT_EQ(other.pixels[std::size_t{1280} * 959 + 1279], 0xAA0000u) << "colour 1 in the other sink's packing";
}

}  // namespace
