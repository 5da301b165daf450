// The page's service, on the page's main thread: keys through emscripten's
// HTML5 API, the pointer and the viewport from web_page.js, and the shown
// page at each animation frame.
#include "web_service.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <string>

#include "backend_calls.h"
#include "graphics.h"
#include "picture_layout.h"
#include "web_keys.h"
#include "web_page.h"
#include "web_showing.h"

namespace {

struct PageInput {
    bool held[keyCount] = {};
    PictureArea area{0, 0, screenWidth, screenHeight};  // in the canvas's device pixels
    int wheel = 0;
    // The pointer as last set, for a turn of the wheel that comes without a move.
    bool pointerOver = false;
    int pointerX = 0;
    int pointerY = 0;
    int buttons = 0;
    bool ended = false;
    std::string failure;
};

PageInput input;

void setKeyState(int key, bool held) {
    input.held[key] = held;
    const int code = setOneScanCode(key);
    // Two keys can share a code (both Ctrl keys, keypad 8 and the up arrow):
    // it is held while either is.
    bool anyHeld = false;
    for (int k = 0; k < keyCount && !anyHeld; ++k) anyHeld = input.held[k] && setOneScanCode(k) == code;
    setKeyHeld(code, anyHeld);
}

KeyPress pressOf(const EmscriptenKeyboardEvent& event) {
    return {event.code, event.key, event.ctrlKey != 0, event.altKey != 0, event.metaKey != 0};
}

// Returning true keeps the browser from its own use of the key.
EM_BOOL onKeyDown(int, const EmscriptenKeyboardEvent* event, void*) {
    const KeyPress press = pressOf(*event);
    if (isFullscreenShortcut(press)) {
        takeWindowShortcut();  // nor does the game see its Alt
        if (!event->repeat) webPageToggleFullscreen();
        return EM_TRUE;
    }
    const int key = keyNumber(press.code);
    if (key >= 0 && !event->repeat) setKeyState(key, true);
    const KeyQueueEntry entry = keyQueueEntry(press);
    if (entry.kind == KeyQueueEntry::Kind::typed) queueTypedKey(entry.code);
    if (entry.kind == KeyQueueEntry::Kind::extended) queueExtendedKey(entry.code);
    return browserKeepsPress(press) ? EM_FALSE : EM_TRUE;
}

EM_BOOL onKeyUp(int, const EmscriptenKeyboardEvent* event, void*) {
    const int key = keyNumber(event->code);
    if (key >= 0) setKeyState(key, false);
    return browserKeepsPress(pressOf(*event)) ? EM_FALSE : EM_TRUE;
}

// The page no longer the one in use: every key and button released and the
// pointer off, as when the desktop window loses the focus.
void releaseEverything() {
    for (bool& held : input.held) held = false;
    releaseAllKeys();
    input.pointerOver = false;
    setPointerOff();
}

EM_BOOL onBlur(int, const EmscriptenFocusEvent*, void*) {
    releaseEverything();
    return EM_FALSE;
}

EM_BOOL onVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    if (event->hidden) releaseEverything();
    return EM_FALSE;
}

EM_BOOL onAnimationFrame(double, void*) {
    if (input.ended) return EM_FALSE;
    showShownPage();
    return EM_TRUE;
}

}  // namespace

// Called by web_page.js.
extern "C" {

// The picture's place on the page's canvas in its device pixels, at the
// start and after each change of the layout.
EMSCRIPTEN_KEEPALIVE void webPictureArea(int left, int top, int width, int height) {
    input.area = {left, top, width, height};
}

// The pointer at (x, y) device pixels of the canvas, with its buttons
// (bit 0 left, 1 right, 2 middle, as the game counts them).
EMSCRIPTEN_KEEPALIVE void webPointerMoved(double x, double y, int buttons) {
    int pictureX = 0;
    int pictureY = 0;
    input.pointerOver = picturePixelAt(input.area, static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)),
                                       pictureX, pictureY);
    if (!input.pointerOver) {
        setPointerOff();
        return;
    }
    input.pointerX = pictureX;
    input.pointerY = pictureY;
    input.buttons = buttons & 7;
    setPointer(pictureX, pictureY, input.wheel, input.buttons);
}

EMSCRIPTEN_KEEPALIVE void webPointerLeft() {
    input.pointerOver = false;
    setPointerOff();
}

// Notches of the wheel over the picture, away from the player positive.
EMSCRIPTEN_KEEPALIVE void webWheelTurned(int notches) {
    input.wheel += notches;
    if (input.pointerOver) setPointer(input.pointerX, input.pointerY, input.wheel, input.buttons);
}
}

int openPage() {
    if (!webPageOpen(screenWidth, screenHeight)) {
        input.failure = "the page has no canvas with a 2D context to show the game on";
        return 0;
    }
    // On this thread, in the event itself, so that a callback's answer can
    // keep the browser from the key. (The "calling thread" of the plain
    // registrations would be the game thread, which asked for this call.)
    const pthread_t here = EM_CALLBACK_THREAD_CONTEXT_MAIN_BROWSER_THREAD;
    const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_keydown_callback_on_thread(window, nullptr, EM_TRUE, onKeyDown, here);
    emscripten_set_keyup_callback_on_thread(window, nullptr, EM_TRUE, onKeyUp, here);
    emscripten_set_blur_callback_on_thread(window, nullptr, EM_TRUE, onBlur, here);
    emscripten_set_visibilitychange_callback_on_thread(nullptr, EM_TRUE, onVisibilityChange, here);
    emscripten_request_animation_frame_loop(onAnimationFrame, nullptr);
    return 1;
}

std::string_view pageFailure() { return input.failure; }

void hidePagePointer() { webPageHidePointer(); }

void endPage(int code) {
    input.ended = true;
    showShownPage();
    emscripten_html5_remove_all_event_listeners();
    webPageEnd(code);
}
