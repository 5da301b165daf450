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

PointerButtons input;

// SDL's scancodes are the USB HID usages.
void takeKeyDown(const SDL_KeyboardEvent& key) {
    const Uint16 mod = key.keysym.mod;
    const SDL_Keycode symbol = key.keysym.sym;
    const char letter = symbol >= SDLK_a && symbol <= SDLK_z ? static_cast<char>(symbol) : 0;
    keyDown(key.keysym.scancode, key.repeat != 0,
            {(mod & KMOD_CTRL) != 0, (mod & KMOD_ALT) != 0, (mod & KMOD_NUM) != 0}, letter);
}

// Alt+Enter and F11 switch fullscreen on and off. They are the window's own:
// the game sees neither, nor the Alt of Alt+Enter, so Alt+Enter never ends
// the typed line or a waiting screen. Alt pressed and released alone is
// still a key of the game.
bool isFullscreenShortcut(const SDL_KeyboardEvent& key) {
    const SDL_Scancode code = key.keysym.scancode;
    const bool enter = code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER;
    return code == SDL_SCANCODE_F11 || (enter && (key.keysym.mod & KMOD_ALT) != 0);
}

// SDL 2.26 takes the focus away before it reports it: it sends key-ups of
// its own for the keys still down, after the window lost the keyboard focus
// by its own account and before the focus-lost event. A lone modifier's
// release then would be a press of the game, between the two. The focus went
// first, so it goes in first; the key-ups are part of it and not passed on.
void loseFocus() {
    input.buttons = 0;
    focusLost();
}

}  // namespace

void startTakingEvents() { SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE); }

void takeEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
            if (isFullscreenShortcut(event.key)) {
                windowShortcutTaken();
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
            input.buttons |= SDL_BUTTON(event.button.button);
            updatePointerButtons(input.buttons);
            break;
        case SDL_MOUSEBUTTONUP:
            input.buttons &= ~SDL_BUTTON(event.button.button);
            updatePointerButtons(input.buttons);
            break;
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
    input.buttons = SDL_GetMouseState(nullptr, nullptr);
    updatePointerButtons(input.buttons);
}
