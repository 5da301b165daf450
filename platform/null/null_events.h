// The null back end's machine events: what a real back end would read from
// its window system, here pushed in by whoever stands for the machine (the
// tests). A new back end puts its own event source here.
#pragma once

#include <string>

#include "backend_calls.h"

// One event of the machine, in the seam's terms.
struct NullEvent {
    enum class Kind {
        keyDown, keyUp, text, windowShortcut, desktopShortcut,
        pointer, pointerOff, wheel, focusLost, focusBack, close
    };
    Kind kind = Kind::keyDown;
    int usage = 0;  // keyDown, keyUp: the key's USB HID usage
    bool repeat = false;
    KeyModifiers modifiers{};
    char letter = 0;
    std::string text;  // text: UTF-8
    int x = 0;         // pointer: picture pixels and buttons
    int y = 0;
    int buttons = 0;
    int notches = 0;   // wheel
};

// Called from any thread: the event comes in, and the service thread takes it.
void pushNullEvent(NullEvent event);

// Called by the refresh schedule on the service thread: passes in the events
// that came, waiting for the first at most `seconds`; false once the service
// is to end.
bool takeNullEvents(double seconds);

// Called by the game thread as the window closes: the next takeNullEvents says to end.
void endNullEvents();
