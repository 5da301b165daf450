// The window back end. One service thread makes every SDL call: it opens the
// window, takes in the events, keeps the input state current and shows the
// shown page about every 10 ms. The game thread makes no SDL call; it polls
// the input state through the shared code.
#include <SDL.h>
#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "backend.h"
#include "backend_calls.h"
#include "huge_page.h"
#include "machine_clock.h"
#include "program_file.h"
#include "sdl_events.h"
#include "sdl_fullscreen.h"
#include "sdl_memory.h"
#include "sdl_pointer.h"
#include "sdl_service.h"
#include "sdl_showing.h"
#include "sdl_window.h"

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

struct Service {
    std::thread thread;
    std::atomic<bool> stop{false};
    std::atomic<bool> hidePointer{false};

    // Start-up hand-shake with the game thread.
    std::mutex startMutex;
    std::condition_variable started;
    bool ready = false;
    bool opened = false;
    std::string memoryShortfall;  // why the window was not even tried, for too little address space

    // Owned by the service thread: when the window was last refreshed, and
    // the input it has taken in but not yet shown.
    Clock::time_point lastRefresh;
    std::uint32_t shownChanges = 0;
};

Service service;

// Takes in the events that came, waiting for the first at most `wait`.
void takeEvents(Clock::duration wait) {
    const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(wait).count();
    SDL_Event event;
    bool have = SDL_WaitEventTimeout(&event, static_cast<int>(std::max<long long>(milliseconds, 0))) != 0;
    while (have) {
        takeEvent(event);
        have = SDL_PollEvent(&event) != 0;
    }
    takePointer();
    switchFullscreenAsAsked();
}

// The cadence is counted from the start of each refresh, so that a slow one
// (a large window) does not stretch it.
void refresh() {
    service.lastRefresh = Clock::now();
    showPage();
}

// New input is shown with the first page the game flips after it has polled
// it, instead of waiting for the next regular refresh: the game draws a frame
// in some tens of microseconds, so the picture can follow the pointer within
// a couple of milliseconds. Such early refreshes come at most every 2 ms, and
// each one starts the 10 ms to the next regular refresh afresh.
void showNewInput() {
    const std::uint32_t changes = inputChangeCount();
    if (changes == service.shownChanges) return;
    const auto giveUp = Clock::now() + flipPatience;
    InputShown shown = inputShown(changes);
    while (shown == InputShown::notYet && Clock::now() < giveUp) {
        std::this_thread::sleep_for(flipLook);
        shown = inputShown(changes);
    }
    service.shownChanges = changes;
    if (shown != InputShown::flipped) return;  // the regular refresh shows it
    std::this_thread::sleep_until(service.lastRefresh + earliestAfterRefresh);
    refresh();
}

void serviceMain(std::string title, int width, int height) {
    pthread_setname_np(pthread_self(), serviceThreadName);
    const bool opened = openWindow(title, width, height);
    if (opened) {
        startTakingEvents();
        takePointer();
        keepWindowedGeometry();
    }
    {
        std::lock_guard<std::mutex> lock(service.startMutex);
        service.ready = true;
        service.opened = opened;
    }
    service.started.notify_one();
    if (!opened) return;

    bool pointerHidden = false;
    service.shownChanges = inputChangeCount();
    refresh();
    while (!service.stop.load()) {
        if (Clock::now() >= service.lastRefresh + regularRefresh) refresh();
        if (service.hidePointer.load() && !pointerHidden) {
            hidePointer();
            pointerHidden = true;
        }
        takeEvents(service.lastRefresh + regularRefresh - Clock::now());
        showNewInput();
    }
    forgetSurface();
    closeWindow();
}

void stopService() {
    if (!service.thread.joinable()) return;
    // The service thread never ends the process with exit() (a lost display
    // ends it with _exit()), but should anything else do so on that thread,
    // it cannot wait for itself: it is let go, so that the record's
    // destructor does not meet it joinable and abort the program.
    if (service.thread.get_id() == std::this_thread::get_id()) {
        service.thread.detach();
        return;
    }
    service.stop.store(true);
    service.thread.join();
}

}  // namespace

void backendPlaceRecord(void* record, std::size_t bytes) { keepOnHugePage(record, bytes); }

// The window's title is the program file's name.
bool backendOpenWindow(int width, int height) {
    if (service.thread.joinable()) return true;
    nameMemoryFailures();
    service.memoryShortfall = addressSpaceShortfall();
    if (!service.memoryShortfall.empty()) return false;
    service.thread = std::thread(serviceMain, programFileName(), width, height);
    std::unique_lock<std::mutex> lock(service.startMutex);
    service.started.wait(lock, [] { return service.ready; });
    if (!service.opened) {
        lock.unlock();
        service.thread.join();
        return false;
    }
    std::atexit(stopService);  // the window closes however the process ends normally
    return true;
}

std::string_view backendFailure() {
    return service.memoryShortfall.empty() ? windowFailure() : std::string_view(service.memoryShortfall);
}

void backendPause(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

double backendClockSeconds() { return machineClockSeconds(); }

// The service thread keeps the input state current, so a poll only reads it.
void backendPoll() {}

void backendHidePointer() { service.hidePointer.store(true); }

void backendEnd(int code) {
    stopService();
    std::exit(code);
}
