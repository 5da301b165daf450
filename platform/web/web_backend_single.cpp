// What the browser edition's single-threaded build supplies to the shared
// code, for a page without SharedArrayBuffer (WebKit as Debian builds it, a
// frame of another site, a host that can neither send the isolation headers
// nor run service workers). The game's main runs on the page's own thread,
// built with Asyncify: every few milliseconds, at an input poll or a clock
// reading, and in the typed line's pause, it yields to the page, which then
// takes in events (web_service.cpp's callbacks push them in directly) and
// shows the shown page at its animation frames; then the game goes on where
// it was. It still runs as many frames as it can, by the same rules.
#include <cstdlib>

#include "backend.h"
#include "machine_clock.h"
#include "machine_clock_web.h"
#include "web_page.h"
#include "web_service.h"

namespace {

// How long the game runs before it lets the page have its thread: well
// inside an animation frame, so that the page shows each.
constexpr double sliceSeconds = 0.008;

struct Slice {
    double ends = 0;
};

Slice slice;

// The game has its thread back: a new slice, timed afresh.
void startSlice() {
    machineClockAfterPause();
    slice.ends = machineClockSeconds() + sliceSeconds;
}

}  // namespace

// A page's memory has no huge pages.
void backendPlaceRecord(void*, std::size_t) {}

// The page's title is its own.
bool backendOpenWindow(int, int) { return openPage() != 0; }

std::string_view backendFailure() { return pageFailure(); }

double backendClockSeconds() { return machineClockSeconds(); }

void backendPoll() {
    if (machineClockSeconds() < slice.ends) return;
    webPageYield();
    startSlice();
}

void backendPause(double seconds) {
    webPagePause(seconds * 1000);
    startSlice();
}

void backendHidePointer() { hidePagePointer(); }

void backendEnd(int code) {
    endPage(code);
    std::exit(code);
}
