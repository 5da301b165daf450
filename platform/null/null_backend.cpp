// The null back end, the template of a new one: every machine service of
// backend.h, a service thread on the shared refresh schedule, its events
// pushed in (null_events.h) and its screen in memory (null_sink.h). A new back
// end starts from these files: each says what the real one does instead.
#include <chrono>
#include <cstdlib>
#include <thread>

#include "backend.h"
#include "backend_calls.h"
#include "null_events.h"
#include "null_sink.h"

namespace {

// The service thread: it would open the window and own every call to the
// window system; here there is only the schedule.
struct NullService {
    std::thread thread;
};

NullService service;

void serviceMain() { serveWindow({showNullPage, takeNullEvents}); }

// Called by backendEnd, and at exit however else the process ends: the
// thread is stopped and joined, so that its record does not meet it
// joinable and abort the program.
void stopService() {
    if (!service.thread.joinable()) return;
    endNullEvents();
    service.thread.join();
}

}  // namespace

// Where the system can, keep the record in one physically whole block (a
// huge page on Linux: linux/huge_page.h); memory is memory here.
void backendPlaceRecord(void*, std::size_t) {}

// Opens the window and starts its service thread, which takes in the
// window's events and shows the shown page on the shared schedule. A real
// back end opens its window on that thread and says here whether it could.
bool backendOpenWindow(int, int) {
    if (service.thread.joinable()) return true;
    service.thread = std::thread(serviceMain);
    std::atexit(stopService);
    return true;
}

// Why the window did not open: never asked here, as it always opens.
std::string_view backendFailure() { return "the null back end's window cannot fail to open"; }

// The machine's steady clock (linux/machine_clock.h on Linux).
double backendClockSeconds() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double>(now).count();
}

// Nothing to do: the service thread keeps the input current.
void backendPoll() {}

// The typed line's pause between two looks at the key queue.
void backendPause(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// Hide the system's pointer over the window: the window system's call, on
// the service thread; there is no pointer here.
void backendHidePointer() {}

// Stops the service thread, closes the window, ends the process.
void backendEnd(int code) {
    stopService();
    std::exit(code);
}
