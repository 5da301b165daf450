// The window back end. One service thread makes every SDL call: it opens the
// window, takes in the events, keeps the input state current and shows the
// shown page about every 10 ms. The game thread makes no SDL call; it polls
// the input state through the shared code.
#include <SDL.h>
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "../backend.h"
#include "../backend_calls.h"
#include "../graphics.h"
#include "../machine_clock.h"
#include "../services.h"
#include "sdl_events.h"
#include "sdl_window.h"

namespace {

constexpr Uint32 refreshMilliseconds = 10;

struct Service {
    std::thread thread;
    std::atomic<bool> stop{false};
    std::atomic<bool> hidePointer{false};

    // Start-up hand-shake with the game thread.
    std::mutex startMutex;
    std::condition_variable started;
    bool ready = false;
    bool opened = false;
};

Service service;

void takeEvents(Uint32 waitMilliseconds) {
    SDL_Event event;
    bool have = SDL_WaitEventTimeout(&event, static_cast<int>(waitMilliseconds)) != 0;
    while (have) {
        takeEvent(event);
        have = SDL_PollEvent(&event) != 0;
    }
    updatePointer(wheelNotches());
}

// The service thread's name, as top -H, a debugger and the window's cost
// measurement show it.
constexpr const char* serviceThreadName = "megachow-window";

void serviceMain(std::string title, int width, int height) {
    pthread_setname_np(pthread_self(), serviceThreadName);
    const bool opened = openWindow(title, width, height);
    if (opened) updatePointer(wheelNotches());
    {
        std::lock_guard<std::mutex> lock(service.startMutex);
        service.ready = true;
        service.opened = opened;
    }
    service.started.notify_one();
    if (!opened) return;

    bool pointerHidden = false;
    Uint32 nextRefresh = SDL_GetTicks();
    while (!service.stop.load()) {
        const Uint32 now = SDL_GetTicks();
        if (static_cast<Sint32>(now - nextRefresh) >= 0) {
            showPage();
            nextRefresh += refreshMilliseconds;
            if (static_cast<Sint32>(SDL_GetTicks() - nextRefresh) > 0) nextRefresh = SDL_GetTicks() + refreshMilliseconds;
        }
        if (service.hidePointer.load() && !pointerHidden) {
            hidePointer();
            pointerHidden = true;
        }
        const Sint32 wait = static_cast<Sint32>(nextRefresh - SDL_GetTicks());
        takeEvents(wait > 0 ? static_cast<Uint32>(wait) : 0);
    }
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

bool backendOpenWindow(std::string_view title, int width, int height) {
    if (service.thread.joinable()) return true;
    service.thread = std::thread(serviceMain, std::string(title), width, height);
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

std::string_view backendFailure() { return windowFailure(); }

void backendPause(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

int backendRandomValue() { return nextGeneratorValue(); }

double clockSeconds() { return machineClockSeconds(); }

// The service thread keeps the input state current, so a poll only reads it.
int isKeyDown(int scanCode) { return keyHeldState(scanCode); }

MouseReading readMouse() { return pointerState(); }

KeyText readKeyCode() { return takeQueuedKey(); }

void hideMousePointer() { service.hidePointer.store(true); }

void endProgram(int code) {
    stopService();
    std::exit(code);
}
