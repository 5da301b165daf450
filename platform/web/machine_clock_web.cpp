// The machine's steady clock in a browser (and under node): seconds since the
// Unix epoch, from performance.now(), which keeps to its monotonic time.
//
// A call of performance.now() from wasm costs some tens of nanoseconds (about
// 50 under node, 170 in a browser's worker), and the game reads the clock a
// thousand times a frame: read directly, the clock alone would cost more than
// three whole frames of the desktop. So a thread of its own reads it every
// tenth of a millisecond into shared memory, and a reading takes the latest:
// the clock moves in steps of about 0.1 ms, as performance.now() itself does
// on a page that is not cross-origin isolated, and never backwards. The
// thread costs some 8 % of a core. A reading is one atomic load and nothing
// else atomic: WebKit's wasm makes each atomic load of shared memory cost
// about as much as a kilotwerp's step, and with a flag for the thread's first
// sample and a guarded static besides, the threaded build ran there at 0.45
// of the native frame rate (0.7 with the one load).
//
// The single-threaded build has no thread to spare: there a reading is
// taken afresh at every 1024th call, and at the first call after the game
// has given the page its thread (machineClockAfterPause); the calls between
// take the last. On a page that is not cross-origin isolated a call of
// performance.now() costs some 0.7 us (chromium 156), and a frame at 500
// kilotwerps makes about two thousand calls (each reading and each input
// poll, and the back end's look at its time slice): read afresh every 16th
// call, the clock alone halved the frame rate. A thousand calls are some
// tens of microseconds of a frame, so the clock moves in steps of that,
// finer than the threaded build's 0.1 ms.
#include "machine_clock_web.h"

#include <emscripten.h>

#include "machine_clock.h"

namespace {

// performance.timeOrigin is read once a thread: its getter costs as much as
// performance.now() itself.
EM_JS(double, performanceMilliseconds, (), {
    if (typeof performanceOrigin === 'undefined') performanceOrigin = performance.timeOrigin;
    return performanceOrigin + performance.now();
});

}  // namespace

#ifndef __EMSCRIPTEN_PTHREADS__

namespace {

constexpr unsigned callsPerReading = 1024;

struct CountedClock {
    double seconds = 0;
    unsigned calls = 0;  // since the last fresh reading; callsPerReading when one is due
};

CountedClock counted{0, callsPerReading};

}  // namespace

double machineClockSeconds() {
    if (++counted.calls >= callsPerReading) {
        counted.calls = 0;
        counted.seconds = performanceMilliseconds() / 1000.0;
    }
    return counted.seconds;
}

void machineClockAfterPause() { counted.calls = callsPerReading; }

#else

#include <emscripten/threading.h>

#include <atomic>
#include <thread>

namespace {

constexpr double samplingMilliseconds = 0.1;

struct SampledClock {
    std::atomic<double> milliseconds{0};  // 0 until the thread's first sample: until then readings are direct
    int neverWoken = 0;                   // the word the sampling thread waits on, for its interval
    bool started = false;                 // the game thread's own: the sampling thread has been started
};

SampledClock sampled;

// The wait is on a futex that nobody wakes, not std::this_thread::sleep_for:
// emscripten's sleep spins on the clock for waits shorter than a millisecond,
// which would keep a whole core busy.
void sampleForEver() {
    for (;;) {
        sampled.milliseconds.store(performanceMilliseconds(), std::memory_order_relaxed);
        emscripten_futex_wait(&sampled.neverWoken, 0, samplingMilliseconds);
    }
}

// The first reading starts the sampling thread, which runs until the program
// ends. A thread may take a while to start in a browser (a worker to load):
// the readings until then are direct.
bool startSampling() {
    std::thread(sampleForEver).detach();
    return true;
}

}  // namespace

double machineClockSeconds() {
    if (!sampled.started) sampled.started = startSampling();
    const double milliseconds = sampled.milliseconds.load(std::memory_order_relaxed);
    if (milliseconds == 0) return performanceMilliseconds() / 1000.0;
    return milliseconds / 1000.0;
}

#endif
