// Two X events of the keyboard that SDL 2.26 keeps to itself.
#include "x11_focus_events.h"

#include <X11/Xlib.h>

// SDL drops X's focus events of a keyboard grab, as it should for the focus:
// the window keeps it. But Tab of a window manager's Alt+Tab goes to the
// manager, and the Alt's release comes back only when the grab ends, so the
// game would take that Alt for one pressed and released alone. The focus
// leaving the window for the grab is the one sign that the desktop had it.
bool isX11KeyboardGrab(const SDL_SysWMmsg& message) {
    if (message.subsystem != SDL_SYSWM_X11) return false;
    const XEvent& event = message.msg.x11.event;
    return event.type == FocusOut && event.xfocus.mode == NotifyGrab && event.xfocus.detail != NotifyPointer &&
           event.xfocus.detail != NotifyInferior;
}

// SDL reports a key still held when the focus comes back as a new press (a
// modifier at once, another key at its next repeat), and never says which
// keys were let go while the focus was away: the key map that X sends with
// the focus does, when it has none down.
bool isX11EveryKeyUpAtFocus(const SDL_SysWMmsg& message) {
    if (message.subsystem != SDL_SYSWM_X11) return false;
    const XEvent& event = message.msg.x11.event;
    if (event.type != KeymapNotify) return false;
    // Its first byte, of key codes 0 to 7, which no key has, is not sent.
    for (int i = 1; i < 32; ++i) {
        if (event.xkeymap.key_vector[i] != 0) return false;
    }
    return true;
}
