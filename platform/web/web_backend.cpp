// What the browser edition supplies to the shared code, on the game thread:
// a worker of the page (the program runs with main on a worker of its own,
// so it may spin and wait as on the desktop). The page's main thread is the
// service thread: the game thread asks it to open, hide the pointer and end,
// and it calls backend_calls.h for everything else.
#include <emscripten/threading.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "backend.h"
#include "machine_clock.h"
#include "web_page.h"
#include "web_service.h"

// A page's memory has no huge pages.
void backendPlaceRecord(void*, std::size_t) {}

// The page's title is its own: the program's file name is not known there.
bool backendOpenWindow(int, int) {
    return emscripten_sync_run_in_main_runtime_thread(EM_FUNC_SIG_I, openPage) != 0;
}

std::string_view backendFailure() { return pageFailure(); }

// Seconds since the Unix epoch: long before the program started, so that a
// time stored as 0 counts as long past.
double backendClockSeconds() { return machineClockSeconds(); }

void backendPoll() {}

void backendPause(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

void backendHidePointer() { emscripten_async_run_in_main_runtime_thread(EM_FUNC_SIG_V, hidePagePointer); }

void backendEnd(int code) {
    emscripten_sync_run_in_main_runtime_thread(EM_FUNC_SIG_VI, endPage, code);
    std::exit(code);
}
