// What the X window manager says of the game's window.
#include "x11_window_manager.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "x11_properties.h"

std::optional<bool> windowManagerFullscreen(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
    Display* display = info.info.x11.display;
    if (x11PropertyItems(display, DefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).empty()) {
        return std::nullopt;
    }
    const Atom fullscreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
    for (unsigned long state : x11PropertyItems(display, info.info.x11.window, "_NET_WM_STATE", XA_ATOM)) {
        if (state == fullscreen) return true;
    }
    return false;
}
