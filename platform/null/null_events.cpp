// The null back end's machine events: a queue that any thread pushes onto and
// the service thread takes from, passing each in through backend_calls.h.
#include "null_events.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace {

struct EventQueue {
    std::mutex mutex;
    std::condition_variable arrived;
    std::deque<NullEvent> events;
    bool ending = false;
};

EventQueue queue;

// As a window system's events reach a back end: each in the seam's own
// call. A key's press is first offered as the fullscreen switch, which a
// window would switch; there is no fullscreen here.
void passIn(const NullEvent& e) {
    switch (e.kind) {
        case NullEvent::Kind::keyDown:
            if (!fullscreenShortcutTaken(e.usage, e.modifiers)) keyDown(e.usage, e.repeat, e.modifiers, e.letter);
            break;
        case NullEvent::Kind::keyUp: keyUp(e.usage); break;
        case NullEvent::Kind::text: textTyped(e.text.c_str()); break;
        case NullEvent::Kind::desktopShortcut: desktopShortcutTaken(); break;
        case NullEvent::Kind::pointer: setPointer(e.x, e.y, e.buttons); break;
        case NullEvent::Kind::pointerOff: setPointerOff(); break;
        case NullEvent::Kind::wheel: wheelTurned(e.notches); break;
        case NullEvent::Kind::touchBegan: touchBegan(e.touch, e.touchX, e.touchY, e.pixelsPerPoint, e.seconds); break;
        case NullEvent::Kind::touchMoved: touchMoved(e.touch, e.touchX, e.touchY, e.seconds); break;
        case NullEvent::Kind::touchEnded: touchEnded(e.touch, e.touchX, e.touchY, e.seconds); break;
        case NullEvent::Kind::touchCancelled: touchCancelled(e.touch); break;
        case NullEvent::Kind::focusLost: focusLost(); break;
        case NullEvent::Kind::focusBack: focusBackWithEveryKeyUp(); break;
        case NullEvent::Kind::close: closeRequested(); break;
    }
}

}  // namespace

double nullTouchSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void pushNullEvent(NullEvent event) {
    {
        std::lock_guard<std::mutex> lock(queue.mutex);
        queue.events.push_back(std::move(event));
    }
    queue.arrived.notify_one();
}

bool takeNullEvents(double seconds) {
    std::deque<NullEvent> taken;
    {
        std::unique_lock<std::mutex> lock(queue.mutex);
        queue.arrived.wait_for(lock, std::chrono::duration<double>(seconds),
                               [] { return queue.ending || !queue.events.empty(); });
        if (queue.ending) return false;
        taken.swap(queue.events);
    }
    // Passed in without the queue's lock: each call takes the shared lock itself.
    for (const NullEvent& event : taken) passIn(event);
    return true;
}

void endNullEvents() {
    {
        std::lock_guard<std::mutex> lock(queue.mutex);
        queue.ending = true;
    }
    queue.arrived.notify_one();
}
