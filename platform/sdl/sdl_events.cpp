// SDL's events as the game's input.
#include "sdl_events.h"

#include <cstdint>
#include <cstring>

#include "../backend_calls.h"
#include "sdl_display_errors.h"
#include "sdl_keys.h"
#include "sdl_pointer.h"
#include "sdl_fullscreen.h"
#include "sdl_showing.h"
#include "sdl_window.h"

namespace {

struct KeyboardAndWheel {
    bool sdlHeld[SDL_NUM_SCANCODES] = {};
    int wheel = 0;
    Uint32 buttons = 0;  // SDL's button mask, as the button events taken in leave it
};

KeyboardAndWheel input;

void setKeyState(SDL_Scancode scancode, bool held) {
    const int code = setOneScanCode(scancode);
    input.sdlHeld[scancode] = held;
    if (code == 0) return;
    // Two keys can share a code (both Ctrl keys, keypad 8 and Up): it is held
    // while either is.
    bool anyHeld = false;
    for (int s = 0; s < SDL_NUM_SCANCODES && !anyHeld; ++s) {
        anyHeld = input.sdlHeld[s] && setOneScanCode(static_cast<SDL_Scancode>(s)) == code;
    }
    setKeyHeld(code, anyHeld);
}

// The key-queue entry of a key press that no text event reports.
void queueKeyPress(const SDL_KeyboardEvent& key) {
    switch (key.keysym.scancode) {
        case SDL_SCANCODE_RETURN: case SDL_SCANCODE_KP_ENTER: queueTypedKey(enterKeyCode); return;
        case SDL_SCANCODE_BACKSPACE: queueTypedKey(backspaceKeyCode); return;
        case SDL_SCANCODE_ESCAPE: queueTypedKey(escapeKeyCode); return;
        case SDL_SCANCODE_TAB: queueTypedKey(tabKeyCode); return;
        default: break;
    }
    const std::uint8_t letter = extendedKeyLetter(key.keysym.scancode, (key.keysym.mod & KMOD_NUM) != 0);
    if (letter != 0) {
        queueExtendedKey(letter);
        return;
    }
    // Ctrl with a letter types control codes 1 to 26.
    const SDL_Keycode symbol = key.keysym.sym;
    if ((key.keysym.mod & KMOD_CTRL) && !(key.keysym.mod & KMOD_ALT) && symbol >= SDLK_a && symbol <= SDLK_z) {
        queueTypedKey(static_cast<std::uint8_t>(symbol - SDLK_a + 1));
    }
}

void queueTypedText(const char* utf8) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8);
    while (*bytes != 0) {
        std::uint32_t codePoint = *bytes;
        int extra = codePoint >= 0xF0 ? 3 : codePoint >= 0xE0 ? 2 : codePoint >= 0xC0 ? 1 : 0;
        if (extra > 0) codePoint &= 0x3Fu >> extra;
        ++bytes;
        for (; extra > 0 && (*bytes & 0xC0) == 0x80; --extra, ++bytes) codePoint = (codePoint << 6) | (*bytes & 0x3F);
        const std::uint8_t c = codePage437(codePoint);
        if (c != 0) queueTypedKey(c);
    }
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

}  // namespace

void takeEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
            if (isFullscreenShortcut(event.key)) {
                takeWindowShortcut();
                if (!event.key.repeat) toggleFullscreen();
                break;
            }
            if (!event.key.repeat) setKeyState(event.key.keysym.scancode, true);
            queueKeyPress(event.key);
            break;
        case SDL_KEYUP:
            setKeyState(event.key.keysym.scancode, false);
            break;
        case SDL_TEXTINPUT:
            queueTypedText(event.text.text);
            break;
        // Each button event goes in as it comes, so that a click of no
        // length, down and up between two refreshes, is seen.
        case SDL_MOUSEBUTTONDOWN:
            input.buttons |= SDL_BUTTON(event.button.button);
            updatePointerButtons(input.wheel, input.buttons);
            break;
        case SDL_MOUSEBUTTONUP:
            input.buttons &= ~SDL_BUTTON(event.button.button);
            updatePointerButtons(input.wheel, input.buttons);
            break;
        case SDL_MOUSEWHEEL:
            input.wheel += event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                std::memset(input.sdlHeld, 0, sizeof input.sdlHeld);
                input.buttons = 0;
                releaseAllKeys();
            } else if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                queueCloseRequest();
            } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
                windowExposed();
            } else if (event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) {
                fitWindowToItsDisplay();
            } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                windowResized();
            }
            break;
        case SDL_DISPLAYEVENT:
            displaysChanged();
            break;
        case SDL_QUIT:
            endIfDisplayLost(gameWindow());
            break;
        default:
            break;
    }
}

void takePointer() {
    input.buttons = SDL_GetMouseState(nullptr, nullptr);
    updatePointerButtons(input.wheel, input.buttons);
}
