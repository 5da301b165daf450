// A finger on the output as the pointer: the ring moved as on a touchpad,
// a tap as the left button.
#include <algorithm>
#include <cmath>

#include "backend_calls.h"
#include "graphics.h"
#include "platform_state.h"
#include "pointer_state.h"
#include "service_lock.h"

namespace {

// A touch is a tap when it comes up within this long of coming down, having
// gone no further than the slop (in the machine's own unit of length: a CSS
// pixel, a window's unit) from where it came down.
constexpr double tapSeconds = 0.3;
constexpr double tapSlopPoints = 10;
// A tap holds the left button as long as a quick click does, so that the
// game sees it in a frame's first look whichever of its looks comes first.
constexpr double tapClickSeconds = 0.1;

// The pointer where touch has put the ring. Caller holds the lock.
void ringAt(int buttons) {
    const TouchState& touch = platform.input.touch;
    pointerOnPicture(static_cast<int>(std::floor(touch.ringX)), static_cast<int>(std::floor(touch.ringY)), buttons);
}

}  // namespace

void touchBegan(long long id, double x, double y, double pixelsPerPoint, double seconds) {
    ServiceGuard guard(serviceLock);
    TouchState& touch = platform.input.touch;
    if (touch.down) return;  // a second finger does nothing
    touch.down = true;
    touch.id = id;
    touch.startX = touch.lastX = x;
    touch.startY = touch.lastY = y;
    touch.pixelsPerPoint = pixelsPerPoint;
    touch.downSeconds = seconds;
    touch.dragged = false;
    if (!touch.ringPlaced) {
        touch.ringPlaced = true;
        touch.ringX = screenWidth / 2;
        touch.ringY = screenHeight / 2;
    }
    touch.tapHeld = false;
    fingerTakesPointer();
    ringAt(0);
}

void touchMoved(long long id, double x, double y, double) {
    ServiceGuard guard(serviceLock);
    TouchState& touch = platform.input.touch;
    if (!touch.down || id != touch.id) return;
    // The finger's way across the output, in picture pixels at the picture's place.
    const double perPixel = static_cast<double>(screenWidth) / placedPicture().width;
    touch.ringX = std::clamp(touch.ringX + (x - touch.lastX) * perPixel, 0.0, screenWidth - 1.0);
    touch.ringY = std::clamp(touch.ringY + (y - touch.lastY) * perPixel, 0.0, screenHeight - 1.0);
    touch.lastX = x;
    touch.lastY = y;
    if (std::hypot(x - touch.startX, y - touch.startY) > tapSlopPoints * touch.pixelsPerPoint) touch.dragged = true;
    fingerTakesPointer();
    ringAt(0);
}

bool touchEnded(long long id, double, double, double seconds) {
    ServiceGuard guard(serviceLock);
    TouchState& touch = platform.input.touch;
    if (!touch.down || id != touch.id) return false;
    touch.down = false;
    if (touch.dragged || seconds - touch.downSeconds > tapSeconds) return false;
    touch.tapHeld = true;
    touch.tapSeconds = seconds;
    ringAt(1);
    return true;
}

void touchCancelled(long long id) {
    ServiceGuard guard(serviceLock);
    TouchState& touch = platform.input.touch;
    if (touch.down && id == touch.id) touch.down = false;
}

void touchTimeNow(double seconds) {
    ServiceGuard guard(serviceLock);
    TouchState& touch = platform.input.touch;
    if (!touch.tapHeld || seconds - touch.tapSeconds < tapClickSeconds) return;
    touch.tapHeld = false;
    ringAt(0);
}
