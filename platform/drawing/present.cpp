// A page turned into pixels through a palette, at a size.
//
// The window shows a page a hundred times a second, so this is one pass
// over the page: each page pixel is looked up once, written k times along
// the first of its output rows, and that row is then copied k - 1 times.
#include "present.h"

#include <cstddef>
#include <cstring>

#include "graphics.h"
#include "present_row.h"

namespace {

std::uint32_t* outputRow(void* pixels, int pitch, int row) {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(row) * pitch);
}

// One page row, each pixel written `Scale` times (a run-time scale when 0).
//
// Pages are mostly one colour over long stretches (the black background, a
// filled bar). So the row goes in groups of eight pixels: first every group
// is written as eight copies of its first pixel's colour, noting the groups
// that hold more than one colour, then only those are looked up pixel by
// pixel. Neither pass branches on the picture, which a frame of scattered
// small circles would make the processor mispredict at every group.
template <int Scale>
void widenRow(const std::uint8_t* from, const std::uint32_t* colours, std::uint32_t* to, int scale) {
    const int k = Scale > 0 ? Scale : scale;
    constexpr int group = 8;
    constexpr int groups = screenWidth / group;
    std::uint16_t mixed[groups];
    int mixedCount = 0;
    for (int g = 0; g < groups; ++g) {
        std::uint64_t indices;
        std::memcpy(&indices, from + g * group, group);
        const std::uint32_t colour = colours[indices & 0xFF];
        std::uint32_t* out = to + g * group * k;
        for (int i = 0; i < group * k; ++i) out[i] = colour;
        mixed[mixedCount] = static_cast<std::uint16_t>(g);
        mixedCount += indices != (indices & 0xFF) * 0x0101010101010101u;
    }
    for (int m = 0; m < mixedCount; ++m) {
        const int g = mixed[m];
        std::uint32_t* out = to + g * group * k;
        std::uint64_t indices;
        std::memcpy(&indices, from + g * group, group);
        if constexpr (Scale == 1) {
            // Two pixels to a store.
            for (int i = 0; i < group; i += 2, indices >>= 16) {
                const std::uint64_t pair = colours[indices & 0xFF] | std::uint64_t{colours[(indices >> 8) & 0xFF]} << 32;
                std::memcpy(out + i, &pair, sizeof pair);
            }
        } else {
            for (int i = 0; i < group; ++i, indices >>= 8) {
                const std::uint32_t colour = colours[indices & 0xFF];
                for (int j = 0; j < k; ++j) *out++ = colour;
            }
        }
    }
}

using RowWidener = void (*)(const std::uint8_t*, const std::uint32_t*, std::uint32_t*, int);

// At scale 1 nothing is copied, so the page's own lookups are the whole
// cost, and the processor's fastest way to do them is taken.
PageRowPresenter scaleOnePresenter() {
#if defined(__x86_64__)
    if (processorHasAvx2()) return presentRowAvx2;
#endif
    return presentRowPortable;
}

void widenAtScaleOne(const std::uint8_t* from, const std::uint32_t* colours, std::uint32_t* to, int) {
    static const PageRowPresenter present = scaleOnePresenter();
    present(from, colours, to);
}

RowWidener widenerFor(int scale) {
    switch (scale) {
        case 1: return widenAtScaleOne;
        case 2: return widenRow<2>;
        case 3: return widenRow<3>;
        case 4: return widenRow<4>;
        default: return widenRow<0>;
    }
}

void presentWhole(const std::uint8_t* page, const std::uint32_t* colours, void* pixels, int pitch, PictureArea area,
                  int firstRow, int endRow) {
    const int scale = area.width / screenWidth;
    const RowWidener widen = widenerFor(scale);
    const std::size_t rowBytes = static_cast<std::size_t>(area.width) * sizeof(std::uint32_t);
    for (int y = firstRow; y < endRow; ++y) {
        const int first = area.top + y * scale;
        std::uint32_t* to = outputRow(pixels, pitch, first) + area.left;
        widen(page + y * screenWidth, colours, to, scale);
        for (int copy = 1; copy < scale; ++copy) std::memcpy(outputRow(pixels, pitch, first + copy) + area.left, to, rowBytes);
    }
}

// Smaller than the page: every output pixel takes the page pixel it falls on.
void presentShrunk(const std::uint8_t* page, const std::uint32_t* colours, void* pixels, int pitch, PictureArea area,
                   int firstRow, int endRow) {
    for (int y = 0; y < area.height; ++y) {
        const int pageRow = y * screenHeight / area.height;
        if (pageRow < firstRow || pageRow >= endRow) continue;
        const std::uint8_t* from = page + pageRow * screenWidth;
        std::uint32_t* to = outputRow(pixels, pitch, area.top + y) + area.left;
        for (int x = 0; x < area.width; ++x) to[x] = colours[from[x * screenWidth / area.width]];
    }
}

}  // namespace

void presentRowPortable(const std::uint8_t* from, const std::uint32_t* colours, std::uint32_t* to) {
    widenRow<1>(from, colours, to, 1);
}

bool isWholeMultiple(PictureArea area) {
    return area.width >= screenWidth && area.width % screenWidth == 0 &&
           area.height == area.width / screenWidth * screenHeight;
}

void presentPageRows(const std::uint8_t* page, const std::uint32_t* colours, void* pixels, int pitch, PictureArea area,
                     int firstRow, int rowCount) {
    const int endRow = firstRow + rowCount;
    if (isWholeMultiple(area)) {
        presentWhole(page, colours, pixels, pitch, area, firstRow, endRow);
    } else {
        presentShrunk(page, colours, pixels, pitch, area, firstRow, endRow);
    }
}

OutputRows outputRowsOf(PictureArea area, int firstRow, int rowCount) {
    if (isWholeMultiple(area)) {
        const int scale = area.height / screenHeight;
        return {firstRow * scale, rowCount * scale};
    }
    // Shrunk: output row y shows page row y * screenHeight / area.height.
    const auto firstShowing = [&](int pageRow) { return (pageRow * area.height + screenHeight - 1) / screenHeight; };
    const int first = firstShowing(firstRow);
    return {first, firstShowing(firstRow + rowCount) - first};
}
