// The X library's two error handlers, ours for the whole life of the window.
//
// By default the X library ends the process with exit(1) on either kind of
// error, on whichever thread meets it: here the service thread. exit() runs
// the exit handlers, which cannot join the service thread from the service
// thread itself, and then the static destructors, which meet that thread
// still joinable and abort the program. So neither default may ever run.
#include "sdl_display_errors.h"

#include <X11/Xlib.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace {

// A request the X server refuses (one about the window while it closes, say)
// is no reason to end the game.
int ignoreRefusedRequest(Display*, XErrorEvent*) { return 0; }

// The display is gone: nothing can be shown or read any more, and the X
// library ends the process if this returns. The thread that noticed ends it
// here, at once and with no exit handlers or destructors (the game thread may
// be holding the lock, or waiting for it): the line with one write() and
// _exit(), both safe wherever this runs.
int endOnLostDisplay(Display* display) {
    char line[256];
    std::size_t length = 0;
    const auto append = [&](const char* text) {
        const std::size_t room = sizeof line - 1 - length;
        const std::size_t size = std::min(std::strlen(text), room);
        std::memcpy(line + length, text, size);
        length += size;
    };
    const char* name = display != nullptr ? DisplayString(display) : nullptr;
    append(lostDisplayText);
    append(" ");
    append(name != nullptr ? name : "");
    line[length++] = '\n';
    if (write(STDERR_FILENO, line, length) < 0) {
        // Nowhere left to say it; the status still does.
    }
    _exit(1);
}

}  // namespace

void installDisplayErrorHandlers() {
    XSetErrorHandler(ignoreRefusedRequest);
    XSetIOErrorHandler(endOnLostDisplay);
    // A write to a connection that the server has just closed would end the
    // process with SIGPIPE, silently, before the X library could report the
    // loss: it looks at the connection before each write, but the server can
    // go in between.
    signal(SIGPIPE, SIG_IGN);
}
