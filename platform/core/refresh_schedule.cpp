// The window's refresh schedule, the same for every back end with a service
// thread: the back end gives it a way to show the shown page and a way to
// wait for its events, and this decides when to show.
#include <chrono>
#include <cstdint>
#include <thread>

#include "backend_calls.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The window shows the shown page at least this often.
constexpr auto regularRefresh = 10ms;
// New input is shown at once, but no more often than this.
constexpr auto earliestAfterRefresh = 2ms;
// How long the service thread looks for the flip of a page that holds new
// input (a frame takes some tens of microseconds), and how often it looks.
constexpr auto flipPatience = 2ms;
constexpr auto flipLook = 50us;

// The service thread's own: when the window was last refreshed, and the
// input it has taken in but not yet shown.
struct Schedule {
    Clock::time_point lastRefresh;
    std::uint32_t shownChanges = 0;
};

// The cadence is counted from the start of each refresh, so that a slow one
// (a large window) does not stretch it.
void refresh(const WindowService& service, Schedule& schedule) {
    schedule.lastRefresh = Clock::now();
    service.show();
}

// New input is shown with the first page the game flips after it has polled
// it, instead of waiting for the next regular refresh: the game draws a frame
// in some tens of microseconds, so the picture can follow the pointer within
// a couple of milliseconds. Such early refreshes come at most every 2 ms, and
// each one starts the 10 ms to the next regular refresh afresh.
void showNewInput(const WindowService& service, Schedule& schedule) {
    const std::uint32_t changes = inputChangeCount();
    if (changes == schedule.shownChanges) return;
    const auto giveUp = Clock::now() + flipPatience;
    InputShown shown = inputShown(changes);
    while (shown == InputShown::notYet && Clock::now() < giveUp) {
        std::this_thread::sleep_for(flipLook);
        shown = inputShown(changes);
    }
    schedule.shownChanges = changes;
    if (shown != InputShown::flipped) return;  // the regular refresh shows it
    std::this_thread::sleep_until(schedule.lastRefresh + earliestAfterRefresh);
    refresh(service, schedule);
}

}  // namespace

void serveWindow(const WindowService& service) {
    Schedule schedule;
    schedule.shownChanges = inputChangeCount();
    refresh(service, schedule);
    for (;;) {
        if (Clock::now() >= schedule.lastRefresh + regularRefresh) refresh(service, schedule);
        const std::chrono::duration<double> wait = schedule.lastRefresh + regularRefresh - Clock::now();
        if (!service.takeEvents(wait.count() > 0 ? wait.count() : 0.0)) return;
        showNewInput(service, schedule);
    }
}
