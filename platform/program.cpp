// Opening the window, hiding the pointer over it, and the end of the program.
#include <cstdio>
#include <string>

#include <unistd.h>

#include "backend.h"
#include "graphics.h"
#include "platform_state.h"
#include "service_lock.h"
#include "services.h"

namespace {

// The program file's name without folder or extension.
std::string programName() {
    char path[4096];
    // readlink writes no terminating zero, so the returned length alone bounds the name.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return "megachow";
    std::string name(path, static_cast<std::size_t>(length));
    name = name.substr(name.find_last_of('/') + 1);
    const std::size_t dot = name.rfind('.');
    // A dot at position 0 begins the name rather than an extension: .game stays whole, while
    // game.bin becomes game.
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    return name;
}

}  // namespace

int setScreenMode(int width, int height, int depth, int pages, int windowed, int refresh) {
    (void)depth;
    (void)pages;
    (void)windowed;
    (void)refresh;
    {
        // Held for the reset alone: the inner block lets the lock go before backendOpenWindow is
        // called.
        ServiceGuard guard(serviceLock);
        resetPageState();
    }
    return backendOpenWindow(programName(), width, height) ? 0 : 1;
}

void hideMousePointer() { backendHidePointer(); }

void endProgram(int code) { backendEnd(code); }

void endWithoutWindow() {
    const std::string_view reason = backendFailure();
    // A string_view need not end in a zero, so its length is passed as the precision.
    std::fprintf(stderr, "%s%.*s\n", windowFailureText, static_cast<int>(reason.size()), reason.data());
    std::fflush(stderr);
    endProgram(1);
}
