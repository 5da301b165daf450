// The null back end's machine events: what a real back end would read from
// its window system, here pushed in by whoever stands for the machine (the
// tests). A new back end puts its own event source here.
#pragma once

#include <string>

#include "backend_calls.h"

// One event of the machine, in the seam's terms.
struct NullEvent {
    enum class Kind {
        keyDown, keyUp, text, desktopShortcut, pointer, pointerOff, wheel,
        touchBegan, touchMoved, touchEnded, touchCancelled, focusLost, focusBack, close
    };
    Kind kind = Kind::keyDown;
    int usage = 0;  // keyDown, keyUp: the key's USB HID usage
    bool repeat = false;
    KeyModifiers modifiers{};
    char letter = 0;
    std::string text;  // text: UTF-8
    int x = 0;         // pointer: output pixels, and its buttons
    int y = 0;
    int buttons = 0;
    int notches = 0;   // wheel
    long long touch = 0;  // the touches: the finger's id, its place in output
    double touchX = 0;    // pixels, the output pixels to the machine's unit of
    double touchY = 0;    // length, and the time on the touches' clock
    double pixelsPerPoint = 1;
    double seconds = 0;
};

// Called from any thread: the touches' clock, seconds from a fixed point,
// as the touch events give them and each showing tells the shared code.
double nullTouchSeconds();

// Called from any thread: the event comes in, and the service thread takes it.
void pushNullEvent(NullEvent event);

// Called by the refresh schedule on the service thread: passes in the events
// that came, waiting for the first at most `seconds`; false once the service
// is to end.
bool takeNullEvents(double seconds);

// Called by the game thread as the window closes: the next takeNullEvents says to end.
void endNullEvents();
