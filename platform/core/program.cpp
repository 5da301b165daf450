// Opening the window, hiding the pointer over it, and the end of the program.
#include <cstdio>

#include "backend.h"
#include "graphics.h"
#include "platform_state.h"
#include "service_lock.h"
#include "services.h"

int setScreenMode(int width, int height, int depth, int pages, int windowed, int refresh) {
    (void)depth;
    (void)pages;
    (void)windowed;
    (void)refresh;
    {
        // The block releases the lock before the window opens, as the service started there takes
        // it to show a page; the pages are blank by then.
        ServiceGuard guard(serviceLock);
        resetPageState();
    }
    return backendOpenWindow(width, height) ? 0 : 1;
}

void hideMousePointer() { backendHidePointer(); }

void endProgram(int code) { backendEnd(code); }

void endWithoutWindow() {
    const std::string_view reason = backendFailure();
    // The precision carries the length, since a string_view need not end in a null character.
    std::fprintf(stderr, "cannot open the game window: %.*s\n", static_cast<int>(reason.size()), reason.data());
    std::fflush(stderr);
    endProgram(1);
}
