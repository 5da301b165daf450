// The null back end's screen: the sink draws into pixels of its own, and
// putting copies the rectangles that changed onto the screen, as a window
// system takes a window's damaged rectangles.
#include "null_sink.h"

#include <algorithm>
#include <mutex>

#include "null_events.h"

namespace {

struct NullScreen {
    std::vector<std::uint32_t> drawn;  // the sink's pixels: the service thread's own
    std::mutex mutex;                  // keeps `shown` whole for a reader on another thread
    std::vector<std::uint32_t> shown;  // what the screen shows
};

NullScreen screen;

std::uint32_t packColour(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return std::uint32_t{red} << 16 | std::uint32_t{green} << 8 | blue;
}

SinkPixels takePixels() {
    const bool renewed = screen.drawn.empty();
    if (renewed) screen.drawn.assign(static_cast<std::size_t>(nullScreenWidth) * nullScreenHeight, 0);
    return {screen.drawn.data(), nullScreenWidth * 4, nullScreenWidth, nullScreenHeight, renewed};
}

void putRects(const SinkRect* rects, int count, bool) {
    std::lock_guard<std::mutex> lock(screen.mutex);
    if (screen.shown.empty()) screen.shown.assign(screen.drawn.size(), 0);
    for (int i = 0; i < count; ++i) {
        for (int y = rects[i].y; y < rects[i].y + rects[i].height; ++y) {
            const auto from = screen.drawn.begin() + static_cast<std::ptrdiff_t>(y) * nullScreenWidth + rects[i].x;
            std::copy(from, from + rects[i].width, screen.shown.begin() + (from - screen.drawn.begin()));
        }
    }
}

const PixelSink nullSink{packColour, takePixels, nullptr, putRects};

}  // namespace

void showNullPage() {
    touchTimeNow(nullTouchSeconds());
    showShownPage(nullSink);
}

std::vector<std::uint32_t> nullScreen() {
    std::lock_guard<std::mutex> lock(screen.mutex);
    return screen.shown;
}
