// What the X window manager says of the game's window.
#include "x11_window_manager.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "x11_properties.h"

namespace {

// The window's X connection, if it is on X.
Display* x11DisplayOf(SDL_Window* window, SDL_SysWMinfo& info) {
    // SDL reads the version the caller was built with from this field, so it is filled in before
    // the call.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    return info.info.x11.display;
}

// A window manager that follows the EWMH names a window of its own on the
// root window, and that window names itself. One that has ended (killed, or
// crashed) leaves the root's property behind, naming a window that is gone:
// reading that window's property is then refused, and the refusal ignored.
bool windowManagerRuns(Display* display) {
    const char* check = "_NET_SUPPORTING_WM_CHECK";
    const std::vector<unsigned long> named = x11PropertyItems(display, DefaultRootWindow(display), check, XA_WINDOW);
    if (named.empty()) return false;
    const std::vector<unsigned long> itself = x11PropertyItems(display, named[0], check, XA_WINDOW);
    return !itself.empty() && itself[0] == named[0];
}

}  // namespace

bool onBareXServer(SDL_Window* window) {
    SDL_SysWMinfo info;
    Display* display = x11DisplayOf(window, info);
    return display != nullptr && !windowManagerRuns(display);
}

std::optional<bool> windowManagerFullscreen(SDL_Window* window) {
    SDL_SysWMinfo info;
    Display* display = x11DisplayOf(window, info);
    // No value, rather than false, keeps "nobody to ask" apart from "not fullscreen".
    if (display == nullptr || !windowManagerRuns(display)) return std::nullopt;
    const Atom fullscreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
    // The state is a list of atoms, so fullscreen may stand beside others; a missing property
    // gives an empty list and so false.
    for (unsigned long state : x11PropertyItems(display, info.info.x11.window, "_NET_WM_STATE", XA_ATOM)) {
        if (state == fullscreen) return true;
    }
    return false;
}

bool askWindowManagerToEndFullscreen(SDL_Window* window) {
    SDL_SysWMinfo info;
    Display* display = x11DisplayOf(window, info);
    if (display == nullptr || !windowManagerRuns(display)) return false;
    // The EWMH's request: _NET_WM_STATE, remove (0), the fullscreen state, from an application (1).
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = info.info.x11.window;
    request.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
    request.xclient.format = 32;
    request.xclient.data.l[0] = 0;
    request.xclient.data.l[1] = static_cast<long>(XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False));
    request.xclient.data.l[3] = 1;
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
    XFlush(display);
    return true;
}

// The window's state is the window manager's to keep while one runs; the
// change is waited for, so that SDL's events take it in now.
void forgetEndedWindowManagersFullscreen(SDL_Window* window) {
    SDL_SysWMinfo info;
    Display* display = x11DisplayOf(window, info);
    if (display == nullptr || windowManagerRuns(display)) return;
    XDeleteProperty(display, info.info.x11.window, XInternAtom(display, "_NET_WM_STATE", False));
    XSync(display, False);
    SDL_PumpEvents();
}
