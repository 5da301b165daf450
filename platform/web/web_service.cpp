// The page's service, on the page's main thread: keys through emscripten's
// HTML5 API, the pointer and the viewport from web_page.js, and the shown
// page at each animation frame. The sink's pixels are the picture at its
// own 640 x 480, which web_page.js draws where the shared code places it on
// the canvas; so a frame converts and copies only the rows that changed.
#include "web_service.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "backend_calls.h"
#include "graphics.h"
#include "web_keys.h"
#include "web_page.h"

namespace {

struct Page {
    int canvasWidth = screenWidth;  // the canvas's size in its device pixels: the output
    int canvasHeight = screenHeight;
    bool ended = false;
    std::string failure;
    bool canvasFilled = false;  // whether the canvas has had a whole picture since its size changed
    std::uint32_t picture[screenWidth * screenHeight] = {};  // the picture at its own size
};

Page page;

// The canvas's bytes: red, green, blue, alpha.
std::uint32_t canvasColour(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return 0xFF000000u | std::uint32_t{blue} << 16 | std::uint32_t{green} << 8 | red;
}

SinkPixels takeCanvas() {
    const bool renewed = !page.canvasFilled;
    page.canvasFilled = true;
    return {page.picture, screenWidth * 4, page.canvasWidth, page.canvasHeight, renewed};
}

// The rows from the first changed to the last, in one copy.
void putRows(const SinkRect* rects, int count, bool) {
    if (count == 0) return;
    const int first = rects[0].y;
    webPagePutRows(page.picture, screenWidth, first, rects[count - 1].y + rects[count - 1].height - first);
}

void placeOnCanvas(PictureArea area) { webPagePlace(area.left, area.top, area.width, area.height); }

// The page shows the picture at its own size, which web_page.js draws at its
// place: so a frame converts and copies only the rows that changed.
constexpr PixelSink canvasSink{canvasColour, takeCanvas, nullptr, putRows,
                               PicturePlacing::wholeMultipleFillingTwoThirds, placeOnCanvas};

KeyPress pressOf(const EmscriptenKeyboardEvent& event) {
    return {event.code, event.key, event.ctrlKey != 0, event.altKey != 0, event.metaKey != 0};
}

// Returning true keeps the browser from its own use of the key.
EM_BOOL onKeyDown(int, const EmscriptenKeyboardEvent* event, void*) {
    const KeyPress press = pressOf(*event);
    const int usage = hidUsageOf(press.code);
    // The keypad types digits while Num Lock is on.
    const bool typed = typesOneCharacter(press.key);
    const KeyModifiers modifiers{press.ctrl, press.alt, typed};
    if (fullscreenShortcutTaken(usage, modifiers)) {
        if (press.code == "F11") return EM_FALSE;  // the browser's own fullscreen switch
        if (!event->repeat) webPageToggleFullscreen();
        return EM_TRUE;
    }
    keyDown(usage, event->repeat != 0, modifiers, typed ? press.key[0] : 0);
    if (typesText(press)) textTyped(event->key);
    return browserKeepsPress(press) ? EM_FALSE : EM_TRUE;
}

EM_BOOL onKeyUp(int, const EmscriptenKeyboardEvent* event, void*) {
    keyUp(hidUsageOf(event->code));
    return browserKeepsPress(pressOf(*event)) ? EM_FALSE : EM_TRUE;
}

// The page no longer the one in use, as when the desktop window loses the focus.
EM_BOOL onBlur(int, const EmscriptenFocusEvent*, void*) {
    focusLost();
    return EM_FALSE;
}

EM_BOOL onVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    if (event->hidden) focusLost();
    return EM_FALSE;
}

EM_BOOL onAnimationFrame(double milliseconds, void*) {
    if (page.ended) return EM_FALSE;
    touchTimeNow(milliseconds / 1000);  // the clock of the touches' timeStamp
    showShownPage(canvasSink);
    return EM_TRUE;
}

}  // namespace

// Called by web_page.js.
extern "C" {

// The canvas's size in its device pixels, at the start and after each
// change of the layout: the picture placed anew and drawn whole at once, as
// the canvas was cleared. After the end the page still draws its last
// picture, placed anew: the runtime has exited then, but its memory and
// functions stay, and this reads only the shown page and the records of the
// sink and the pointer, which no exit handler undoes.
EMSCRIPTEN_KEEPALIVE void webCanvasResized(int width, int height) {
    page.canvasWidth = width;
    page.canvasHeight = height;
    page.canvasFilled = false;
    showShownPage(canvasSink);
}

// The mouse at (x, y) device pixels of the canvas, with its buttons
// (bit 0 left, 1 right, 2 middle, as the game counts them).
EMSCRIPTEN_KEEPALIVE void webPointerMoved(double x, double y, int buttons) {
    setPointer(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)), buttons);
}

// A finger at (x, y) device pixels of the canvas, `perCssPixel` of them to a
// CSS pixel, at the event's timeStamp in milliseconds.
EMSCRIPTEN_KEEPALIVE void webTouchBegan(int id, double x, double y, double perCssPixel, double milliseconds) {
    touchBegan(id, x, y, perCssPixel, milliseconds / 1000);
}
EMSCRIPTEN_KEEPALIVE void webTouchMoved(int id, double x, double y, double milliseconds) {
    touchMoved(id, x, y, milliseconds / 1000);
}
// 1 when the touch was a tap.
EMSCRIPTEN_KEEPALIVE int webTouchEnded(int id, double x, double y, double milliseconds) {
    return touchEnded(id, x, y, milliseconds / 1000) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE void webTouchCancelled(int id) { touchCancelled(id); }

EMSCRIPTEN_KEEPALIVE void webPointerLeft() { setPointerOff(); }

// Notches of the wheel over the picture, away from the player positive.
EMSCRIPTEN_KEEPALIVE void webWheelTurned(int notches) { wheelTurned(notches); }

// A character typed into the page's text field by a phone's keyboard, as its
// UTF-8 bytes, the first in the lowest (unused ones 0).
EMSCRIPTEN_KEEPALIVE void webCharacterTyped(std::uint32_t bytes) {
    const char utf8[5] = {static_cast<char>(bytes & 0xFF), static_cast<char>(bytes >> 8 & 0xFF),
                          static_cast<char>(bytes >> 16 & 0xFF), static_cast<char>(bytes >> 24), 0};
    textTyped(utf8);
}

// Enter (else Backspace) pressed and released where no keyboard names its
// key: a phone's keyboard in the text field, or the page's own Enter key.
EMSCRIPTEN_KEEPALIVE void webKeyTapped(int enter) {
    const int usage = hidUsageOf(enter ? "Enter" : "Backspace");
    keyDown(usage, false, {false, false, false}, 0);
    keyUp(usage);
}
}

int openPage() {
    if (!webPageOpen(screenWidth, screenHeight)) {
        page.failure = "the page has no canvas with a 2D context to show the game on";
        return 0;
    }
    // On this thread, in the event itself, so that a callback's answer can
    // keep the browser from the key. (The "calling thread" of the plain
    // registrations would be the game thread, which asked for this call.)
    const pthread_t here = EM_CALLBACK_THREAD_CONTEXT_MAIN_BROWSER_THREAD;
    const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_keydown_callback_on_thread(window, nullptr, EM_TRUE, onKeyDown, here);
    emscripten_set_keyup_callback_on_thread(window, nullptr, EM_TRUE, onKeyUp, here);
    // Not in the capture phase: the window's own blur, not the text field's.
    emscripten_set_blur_callback_on_thread(window, nullptr, EM_FALSE, onBlur, here);
    emscripten_set_visibilitychange_callback_on_thread(nullptr, EM_TRUE, onVisibilityChange, here);
    emscripten_request_animation_frame_loop(onAnimationFrame, nullptr);
    return 1;
}

std::string_view pageFailure() { return page.failure; }

void hidePagePointer() { webPageHidePointer(); }

void endPage(int code) {
    page.ended = true;
    showShownPage(canvasSink);
    emscripten_html5_remove_all_event_listeners();
    webPageEnd(code);
}
