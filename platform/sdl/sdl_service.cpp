// The window back end. One service thread makes every SDL call: it opens the
// window, takes in the events, keeps the input state current and shows the
// shown page on the shared refresh schedule. The game thread makes no SDL
// call; it polls the input state through the shared code.
#include <SDL.h>
#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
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

    bool pointerHidden = false;  // the service thread's own
};

Service service;

// Called by the refresh schedule: hides the pointer once the game asks, and
// takes in the events that came, waiting for the first at most `seconds`;
// false once the game ends.
bool takeEvents(double seconds) {
    if (service.stop.load()) return false;
    if (service.hidePointer.load() && !service.pointerHidden) {
        hidePointer();
        service.pointerHidden = true;
    }
    const auto milliseconds = std::ceil(seconds * 1000.0);
    SDL_Event event;
    bool have = SDL_WaitEventTimeout(&event, static_cast<int>(std::clamp(milliseconds, 0.0, 1000.0))) != 0;
    while (have) {
        takeEvent(event);
        have = SDL_PollEvent(&event) != 0;
    }
    takePointer();
    switchFullscreenAsAsked();
    return !service.stop.load();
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

    serveWindow({showPage, takeEvents});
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
