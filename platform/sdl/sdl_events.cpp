// SDL's events as the game's input.
#include "sdl_events.h"

#include "backend_calls.h"
#include "sdl_display_errors.h"
#include "sdl_pointer.h"
#include "sdl_fullscreen.h"
#include "sdl_showing.h"
#include "sdl_window.h"
#include "x11_focus_events.h"

namespace {

struct PointerButtons {
    Uint32 buttons = 0;  // SDL's button mask, as the button events taken in leave it
};

PointerButtons pointer;

// The modifiers SDL reports down at a key press.
KeyModifiers modifiersOf(const SDL_KeyboardEvent& key) {
    const Uint16 mod = key.keysym.mod;
    return {(mod & KMOD_CTRL) != 0, (mod & KMOD_ALT) != 0, (mod & KMOD_NUM) != 0};
}

// SDL's scancodes are the USB HID usages.
void takeKeyDown(const SDL_KeyboardEvent& key) {
    const SDL_Keycode symbol = key.keysym.sym;
    const char letter = symbol >= SDLK_a && symbol <= SDLK_z ? static_cast<char>(symbol) : 0;
    keyDown(key.keysym.scancode, key.repeat != 0, modifiersOf(key), letter);
}

// A finger as SDL reports it, its place a fraction of the window's size,
// into the window's pixels; its time is SDL's ticks, as showPage gives them.
struct FingerPlace {
    double x;
    double y;
    double pixelsPerPoint;
    double seconds;
};

FingerPlace fingerPlace(const SDL_TouchFingerEvent& finger) {
    const WindowScale scale = windowScale();
    const double perPoint = scale.unitsWide > 0 ? static_cast<double>(scale.pixelsWide) / scale.unitsWide : 1.0;
    return {finger.x * scale.pixelsWide, finger.y * scale.pixelsHigh, perPoint, finger.timestamp / 1000.0};
}

// A touchscreen's finger: a touchpad's (an indirect touch device) already
// moves the system pointer, which comes in as the mouse.
bool onTouchscreen(const SDL_TouchFingerEvent& finger) {
    return SDL_GetTouchDeviceType(finger.touchId) == SDL_TOUCH_DEVICE_DIRECT;
}

// SDL 2.26 takes the focus away before it reports it: it sends key-ups of
// its own for the keys still down, after the window lost the keyboard focus
// by its own account and before the focus-lost event. A lone modifier's
// release then would be a press of the game, between the two. The focus went
// first, so it goes in first; the key-ups are part of it and not passed on.
void loseFocus() {
    pointer.buttons = 0;
    focusLost();
}

}  // namespace

void startTakingEvents() { SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE); }

void takeEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
            if (fullscreenShortcutTaken(event.key.keysym.scancode, modifiersOf(event.key))) {
                if (!event.key.repeat) askFullscreenSwitch();
                break;
            }
            takeKeyDown(event.key);
            break;
        case SDL_KEYUP:
            if (SDL_GetKeyboardFocus() == nullptr) {
                loseFocus();
                break;
            }
            keyUp(event.key.keysym.scancode);
            break;
        case SDL_TEXTINPUT:
            textTyped(event.text.text);
            break;
        // Each button event goes in as it comes, so that a click of no
        // length, down and up between two refreshes, is seen.
        case SDL_MOUSEBUTTONDOWN:
            pointer.buttons |= SDL_BUTTON(event.button.button);
            updatePointerButtons(pointer.buttons);
            break;
        case SDL_MOUSEBUTTONUP:
            pointer.buttons &= ~SDL_BUTTON(event.button.button);
            updatePointerButtons(pointer.buttons);
            break;
        // A touchscreen's fingers, which SDL is told not to make mouse
        // events of (sdl_window.cpp): the shared code makes them the ring's.
        case SDL_FINGERDOWN: {
            if (!onTouchscreen(event.tfinger)) break;
            const FingerPlace at = fingerPlace(event.tfinger);
            touchBegan(event.tfinger.fingerId, at.x, at.y, at.pixelsPerPoint, at.seconds);
            break;
        }
        case SDL_FINGERMOTION: {
            if (!onTouchscreen(event.tfinger)) break;
            const FingerPlace at = fingerPlace(event.tfinger);
            touchMoved(event.tfinger.fingerId, at.x, at.y, at.seconds);
            break;
        }
        case SDL_FINGERUP: {
            if (!onTouchscreen(event.tfinger)) break;
            const FingerPlace at = fingerPlace(event.tfinger);
            touchEnded(event.tfinger.fingerId, at.x, at.y, at.seconds);
            break;
        }
        case SDL_MOUSEWHEEL:
            wheelTurned(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                loseFocus();
            } else if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                closeRequested();
            } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
                windowExposed();
            } else if (event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) {
                fitWindowToItsDisplay();
            } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                windowResized();
                keepWindowedGeometry();
            } else if (event.window.event == SDL_WINDOWEVENT_MOVED) {
                keepWindowedGeometry();
            }
            break;
        case SDL_DISPLAYEVENT:
            displaysChanged();
            break;
        case SDL_QUIT:
            endIfDisplayLost(gameWindow());
            break;
        case SDL_SYSWMEVENT:
            if (isX11KeyboardGrab(*event.syswm.msg)) desktopShortcutTaken();
            if (isX11EveryKeyUpAtFocus(*event.syswm.msg)) focusBackWithEveryKeyUp();
            break;
        default:
            break;
    }
}

void takePointer() {
    pointer.buttons = SDL_GetMouseState(nullptr, nullptr);
    updatePointerButtons(pointer.buttons);
}
