// The X library's two error handlers, ours for the whole life of the window.
//
// By default the X library ends the process with exit(1) on either kind of
// error, on whichever thread meets it: here the service thread. exit() runs
// the exit handlers, which cannot join the service thread from the service
// thread itself, and then the static destructors, which meet that thread
// still joinable and abort the program. So neither default may ever run.
#include "sdl_display_errors.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <dlfcn.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// A request the X server refuses (one about the window while it closes, say)
// is no reason to end the game.
int ignoreRefusedRequest(Display*, XErrorEvent*) { return 0; }

// The display is gone: nothing can be shown or read any more. The thread
// that noticed ends the game here, at once and with no exit handlers or
// destructors (the game thread may be holding the lock, or waiting for it):
// the line with one write() and _exit(), both safe wherever this runs.
[[noreturn]] void endForLostDisplay(const char* name) {
    char line[256];
    std::size_t length = 0;
    const auto append = [&](const char* text) {
        const std::size_t room = sizeof line - 1 - length;
        const std::size_t size = std::min(std::strlen(text), room);
        std::memcpy(line + length, text, size);
        length += size;
    };
    append(lostDisplayText);
    append(" ");
    append(name != nullptr ? name : "");
    line[length++] = '\n';
    if (write(STDERR_FILENO, line, length) < 0) {
        // Nowhere left to say it; the status still does.
    }
    _exit(1);
}

// The X library ends the process if this returns.
int endOnLostDisplay(Display* display) {
    endForLostDisplay(display != nullptr ? DisplayString(display) : nullptr);
}

// The Wayland compositor's name as the Wayland client library finds it.
const char* waylandDisplayName() {
    const char* name = std::getenv("WAYLAND_DISPLAY");
    return name != nullptr && *name != 0 ? name : "wayland-0";
}

// Whether the window's Wayland connection has failed for good. The client
// library is SDL's (linked to it, or to the SDL it loads): asked for, not
// loaded anew.
bool waylandConnectionFailed(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND) return false;
    void* library = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (library == nullptr) return false;
    using ErrorOf = int (*)(wl_display*);
    const auto errorOf = reinterpret_cast<ErrorOf>(dlsym(library, "wl_display_get_error"));
    const bool failed = errorOf != nullptr && errorOf(info.info.wl.display) != 0;
    dlclose(library);
    return failed;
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

void endIfDisplayLost(SDL_Window* window) {
    if (waylandConnectionFailed(window)) endForLostDisplay(waylandDisplayName());
}
