// SDL 2.26 drops X's focus events of a keyboard grab, as it should for the
// focus: the window keeps it. But Tab of a window manager's Alt+Tab goes to
// the manager, and the Alt's release comes back only when the grab ends, so
// the game would take that Alt for one pressed and released alone. The focus
// leaving the window for the grab is the one sign that the desktop had it.
#include "x11_keyboard_grab.h"

#include <X11/Xlib.h>

bool isX11KeyboardGrab(const SDL_SysWMmsg& message) {
    if (message.subsystem != SDL_SYSWM_X11) return false;
    const XEvent& event = message.msg.x11.event;
    return event.type == FocusOut && event.xfocus.mode == NotifyGrab && event.xfocus.detail != NotifyPointer &&
           event.xfocus.detail != NotifyInferior;
}
