// What one frame of play costs, and its parts, measured against the floor of
// clearing one 640 x 480 page.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "backend_calls.h"
#include "game_reset.h"
#include "game_state.h"
#include "graphics.h"
#include "kilotwerp_movement.h"
#include "main_loop.h"
#include "palette.h"
#include "present.h"
#include "present_row.h"
#include "rendering.h"
#include "scripted.h"
#include "scripted_readers.h"
#include "services.h"

namespace {

constexpr int pointerX = 320;
constexpr int pointerY = 240;

// Kilotwerps spread over the window as a level places them, but all more than
// 160 pixels from the pointer, so that none bites during a measurement; the
// same spread every time.
void placeAwayFromThePointer(int count) {
    std::uint32_t state = 12345;
    auto next = [&state](int span) {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(span));
    };
    for (int i = 0; i < count; ++i) {
        Kilotwerp& twerp = game.twerps[i];
        do {
            twerp.x = next(640);
            twerp.y = next(480);
        } while ((twerp.x - pointerX) * (twerp.x - pointerX) + (twerp.y - pointerY) * (twerp.y - pointerY) < 160 * 160);
        twerp.lastMoveTime = clockSeconds();
    }
}

// A level in play: difficulty 10, `count` kilotwerps, 10 pellets, the pointer
// still where nothing feeds or bites, and a target out of reach.
void setUpPlay(int count) {
    scripted::reset();
    scripted::useRealClock(true);
    resetGameState();
    setScreenMode(640, 480, 8, 2, 0, 0);
    scripted::setMouse(pointerX, pointerY, 0);
    game.difficulty = 10;
    game.pointUnit = 10;
    game.level = 1;
    game.twerpSpeed = 60;
    game.twerpCount = count;
    game.chowCount = 10;
    for (int i = 0; i < 10; ++i) game.chow[i] = {i < 5 ? 5 + i * 10 : 634 - (i - 5) * 10, i % 2 == 0 ? 470 : 5};
    game.levelTarget = std::numeric_limits<std::int32_t>::max();
    game.megaChow = 1000;
    game.fpsClock = clockSeconds();
    placeAwayFromThePointer(count);
    setPages(0, 1);
}

// The kilotwerps drift towards the pointer; put them back now and then, off the clock.
void keepThemAway(benchmark::State& state, long iteration, int count) {
    if ((iteration & 1023) == 1023) {
        state.PauseTiming();
        placeAwayFromThePointer(count);
        state.ResumeTiming();
    }
}

void PageClear(benchmark::State& state) {
    static std::uint8_t page[640 * 480];
    for (auto _ : state) {
        std::memset(page, 0, sizeof page);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(PageClear);

void ClearScreen(benchmark::State& state) {
    setUpPlay(0);
    for (auto _ : state) {
        clearScreen();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(ClearScreen);

void Frame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    setUpPlay(count);
    long iteration = 0;
    for (auto _ : state) {
        runFrame();
        keepThemAway(state, iteration++, count);
    }
}
BENCHMARK(Frame)->Arg(0)->Arg(10)->Arg(100)->Arg(500);

void DrawFrame(benchmark::State& state) {
    setUpPlay(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        drawFrame();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(DrawFrame)->Arg(500);

void MoveKilotwerps(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    setUpPlay(count);
    long iteration = 0;
    for (auto _ : state) {
        moveKilotwerps();
        keepThemAway(state, iteration++, count);
    }
}
BENCHMARK(MoveKilotwerps)->Arg(500);

void ClockSeconds(benchmark::State& state) {
    setUpPlay(0);
    for (auto _ : state) benchmark::DoNotOptimize(clockSeconds());
}
BENCHMARK(ClockSeconds);

// The window's own pixels at a whole multiple of the picture, the floor of a
// refresh. They start on a page boundary, as the X server's shared memory
// gives them to the window.
struct Output {
    std::uint32_t* pixels;
    std::size_t bytes;
};

Output outputAtScale(int scale) {
    constexpr std::size_t pageSize = 4096;
    static std::unique_ptr<std::uint32_t, decltype(&std::free)> kept{nullptr, &std::free};
    const std::size_t bytes = static_cast<std::size_t>(screenWidth * scale) * screenHeight * scale * sizeof(std::uint32_t);
    kept.reset(static_cast<std::uint32_t*>(std::aligned_alloc(pageSize, (bytes + pageSize - 1) / pageSize * pageSize)));
    if (!kept) throw std::bad_alloc();
    std::memset(kept.get(), 0, bytes);
    return {kept.get(), bytes};
}

// Filling the window's pixels at that scale with memset.
void OutputClear(benchmark::State& state) {
    const Output output = outputAtScale(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::memset(output.pixels, 0, output.bytes);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(OutputClear)->Arg(1)->Arg(3);

// A frame of play at 500 kilotwerps, drawn and flipped so that it is the
// page shown: the edges of circles everywhere, the hardest page to present.
void showFrameOfPlay() {
    setUpPlay(500);
    runFrame();
}

// One refresh of the window at that scale: the shown page looked up in the
// palette into the window's 32-bit pixels, as the service thread does it.
void Present(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    showFrameOfPlay();
    const Output output = outputAtScale(scale);
    const PictureArea area{0, 0, screenWidth * scale, screenHeight * scale};
    for (auto _ : state) {
        presentPage(beginShowingPage(), paletteArgb(), output.pixels, area.width * 4, area);
        endShowingPage();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(Present)->Arg(1)->Arg(3);

// The same at scale 1, the way of processors without AVX2.
void PresentPortable(benchmark::State& state) {
    showFrameOfPlay();
    const Output output = outputAtScale(1);
    for (auto _ : state) {
        const std::uint8_t* page = beginShowingPage();
        for (int y = 0; y < screenHeight; ++y) {
            presentRowPortable(page + y * screenWidth, paletteArgb(), output.pixels + y * screenWidth);
        }
        endShowingPage();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(PresentPortable);

// The part of a refresh that holds the shared lock: marking the shown page
// and unmarking it.
void PresentLock(benchmark::State& state) {
    setUpPlay(500);
    for (auto _ : state) {
        benchmark::DoNotOptimize(beginShowingPage());
        endShowingPage();
    }
}
BENCHMARK(PresentLock);

// Reports the run as the flags ask (the console table, or --benchmark_format's
// JSON or CSV), and keeps each benchmark's median for the ratios.
class MedianKeeper : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context& context) override { return shown->ReportContext(context); }

    void ReportRuns(const std::vector<Run>& runs) override {
        shown->ReportRuns(runs);
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (median || (run.run_type == Run::RT_Iteration && run.repetitions <= 1)) {
                medians[run.run_name.str()] = run.GetAdjustedRealTime();
            }
        }
    }

    void Finalize() override { shown->Finalize(); }

    std::map<std::string, double> medians;

private:
    benchmark::BenchmarkReporter* shown = benchmark::CreateDefaultDisplayReporter();
};

struct Goal {
    const char* name;
    const char* floor;  // the benchmark it is measured against
    double most;        // times the floor's median
};

constexpr Goal goals[] = {
    {"ClearScreen", "PageClear", 1.2},       {"Frame/0", "PageClear", 3},
    {"Frame/500", "PageClear", 8},           {"PresentLock", "PageClear", 2},
    {"Present/1", "OutputClear/1", 2.5},     {"Present/3", "OutputClear/3", 2.5},
};

}  // namespace

// The ratios and their goals go to standard error, so that standard output
// holds only the report in the format asked for.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    MedianKeeper reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::fprintf(stderr, "\nMedians against their floors:\n");
    bool met = true;
    for (const Goal& goal : goals) {
        const auto found = reporter.medians.find(goal.name);
        const auto floor = reporter.medians.find(goal.floor);
        if (found == reporter.medians.end() || floor == reporter.medians.end()) continue;
        const double ratio = found->second / floor->second;
        met = met && ratio <= goal.most;
        std::fprintf(stderr, "  %-12s %8.2f x %-14s (goal at most %.1f x)  %s\n", goal.name, ratio, goal.floor,
                     goal.most, ratio <= goal.most ? "met" : "NOT MET");
    }
    return met ? 0 : 2;
}
