// One frame of play at 500 kilotwerps and one clock reading, timed without
// Google Benchmark (which Debian ships with no source to build for wasm):
// the frame benchmark's Frame/500 and ClockSeconds, built natively and with
// emscripten, so that scripts/bench_web.sh can set the wasm build under node
// against the native one in the same run. Prints the medians of five
// repetitions.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "main_loop.h"
#include "play_setup.h"
#include "scripted.h"
#include "services.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int repetitions = 5;
constexpr Clock::duration repetitionLength = std::chrono::milliseconds(500);
constexpr int framesPerStretch = 1024;
constexpr int readingsPerStretch = 10000;

double nanoseconds(Clock::duration span) { return std::chrono::duration<double, std::nano>(span).count(); }

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Stretches of frames, the kilotwerps put back out of reach between them off
// the clock, as the frame benchmark does.
double frameNanoseconds() {
    setUpPlay(500);
    long frames = 0;
    Clock::duration spent{};
    while (spent < repetitionLength) {
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < framesPerStretch; ++i) runFrame();
        spent += Clock::now() - start;
        frames += framesPerStretch;
        placeAwayFromThePointer(500);
    }
    return nanoseconds(spent) / static_cast<double>(frames);
}

template <typename Read>
double readingNanoseconds(Read read) {
    volatile double sink = 0;
    long readings = 0;
    const Clock::time_point start = Clock::now();
    while (Clock::now() - start < repetitionLength) {
        for (int i = 0; i < readingsPerStretch; ++i) sink = read();
        readings += readingsPerStretch;
    }
    (void)sink;
    return nanoseconds(Clock::now() - start) / static_cast<double>(readings);
}

template <typename Measure>
double medianOfRepetitions(Measure measure) {
    std::vector<double> values;
    for (int i = 0; i < repetitions; ++i) values.push_back(measure());
    return median(values);
}

long clockReadingsPerFrame() {
    setUpPlay(500);
    constexpr int frames = 100;
    const long before = scripted::clockReadingCount();
    for (int i = 0; i < frames; ++i) runFrame();
    return (scripted::clockReadingCount() - before) / frames;
}

}  // namespace

int main() {
    std::printf("Frame/500 %.0f ns\n", medianOfRepetitions(frameNanoseconds));
    setUpPlay(0);
    std::printf("ClockSeconds %.1f ns\n", medianOfRepetitions([] { return readingNanoseconds(clockSeconds); }));
    std::printf("ClockReadingsPerFrame/500 %ld\n", clockReadingsPerFrame());
    return 0;
}
