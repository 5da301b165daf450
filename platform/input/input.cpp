// The input state: keys held, the key queue and the pointer, and the game's
// polls of them. The machine's key events come in through key_events.cpp.
#include "backend.h"
#include "backend_calls.h"
#include "graphics.h"
#include "key_state.h"
#include "platform_state.h"
#include "pointer_state.h"
#include "refresh_pacing.h"
#include "service_lock.h"

namespace {

bool isScanCode(int code) { return code >= 0 && code < scanCodeCount; }

// Both Shifts, Ctrl, Alt and both logo keys, by their set-1 codes.
constexpr int modifierCodes[] = {0x2A, 0x36, 0x1D, 0x38, 0x5B, 0x5C};

bool isModifier(int code) {
    for (int modifier : modifierCodes) {
        if (code == modifier) return true;
    }
    return false;
}

void queueKey(QueuedKey key) {
    InputState& input = platform.input;
    if (input.queueLength == keyQueueCapacity) {
        input.queueFirst = (input.queueFirst + 1) % keyQueueCapacity;
        --input.queueLength;
    }
    input.queue[(input.queueFirst + input.queueLength) % keyQueueCapacity] = key;
    ++input.queueLength;
    countInputChange();
}

// Every modifier held back so far goes one way: reported as pressed, when it
// begins a chord with a key of the game, or spent, when with a window shortcut.
void settleHeldBackModifiers(KeyState to) {
    for (KeyState& key : platform.input.keys) {
        if (key == KeyState::heldBack) key = to;
    }
}

void press(int scanCode) {
    KeyState& key = platform.input.keys[scanCode];
    if (key == KeyState::pressedUnseen || key == KeyState::held || key == KeyState::heldBack ||
        key == KeyState::spent) {
        return;  // still down
    }
    if (isModifier(scanCode) && key == KeyState::up) {
        key = KeyState::heldBack;
        return;
    }
    settleHeldBackModifiers(KeyState::pressedUnseen);
    key = KeyState::pressedUnseen;
}

void release(int scanCode) {
    KeyState& key = platform.input.keys[scanCode];
    switch (key) {
        case KeyState::heldBack:  // a modifier pressed and released on its own: a key like any other
        case KeyState::pressedUnseen:
            key = KeyState::releasedUnseen;
            break;
        case KeyState::spent:
        case KeyState::held:
            key = KeyState::up;
            break;
        case KeyState::up:
        case KeyState::releasedUnseen:
            break;
    }
}

// The buttons as readMouse is to report them: held, or pressed and not yet
// had by a frame.
int buttonsReported() {
    const InputState& input = platform.input;
    return input.buttonsHeld | input.buttonsUnseen | input.buttonsTaken;
}

// The pointer as readMouse is to report it; a change counts as input.
void updateMouseReading() {
    const InputState& input = platform.input;
    const MouseReading reading = input.pointerOver
                                     ? MouseReading{input.pointerX, input.pointerY, input.wheel, buttonsReported()}
                                     : MouseReading{-1, -1, -1, -1};
    MouseReading& mouse = platform.input.mouse;
    if (mouse.x == reading.x && mouse.y == reading.y && mouse.wheel == reading.wheel &&
        mouse.buttons == reading.buttons) {
        return;
    }
    mouse = reading;
    countInputChange();
}

}  // namespace

void setKeyHeld(int scanCode, bool held) {
    if (!isScanCode(scanCode)) return;
    if (held) {
        press(scanCode);
    } else {
        release(scanCode);
    }
    countInputChange();
}

void holdKeyUnreported(int scanCode) {
    if (!isScanCode(scanCode)) return;
    KeyState& key = platform.input.keys[scanCode];
    if (key == KeyState::up || key == KeyState::releasedUnseen) key = KeyState::spent;
    countInputChange();
}

void forgetUnseenReleases() {
    for (KeyState& key : platform.input.keys) {
        if (key == KeyState::releasedUnseen) key = KeyState::up;
    }
}

void forgetButtonsTaken() {
    InputState& input = platform.input;
    input.buttonsTaken = 0;
    input.frameLooked = false;
    // Not counted as new input: only what the game has already looked at goes.
    if (input.mouse.buttons > 0) input.mouse.buttons = buttonsReported();
}

void releaseAllKeys() {
    for (KeyState& key : platform.input.keys) {
        // Losing the focus lets go of every key, so a press the game has not
        // looked at yet is still reported once, as for any release (on
        // Wayland the focus goes and comes back each time a virtual keyboard
        // goes away, right after its keys). A modifier held back alone is
        // no press: it may be the start of the shortcut that took the focus.
        const bool unseen = key == KeyState::pressedUnseen || key == KeyState::releasedUnseen;
        key = unseen ? KeyState::releasedUnseen : KeyState::up;
    }
    countInputChange();
}

void queueTypedKey(std::uint8_t code) { queueKey({0, code}); }

void queueExtendedKey(std::uint8_t letter) { queueKey({1, letter}); }

void spendHeldBackModifiers() { settleHeldBackModifiers(KeyState::spent); }

void desktopShortcutTaken() {
    ServiceGuard guard(serviceLock);
    spendHeldBackModifiers();
}

void pointerOnPicture(int x, int y, int buttons) {
    InputState& input = platform.input;
    input.pointerOver = true;
    input.pointerX = x;
    input.pointerY = y;
    const int pressed = buttons & ~input.buttonsHeld;
    // A button pressed with a modifier held back begins a chord, as a key does:
    // the modifier is reported pressed, and its release is no press of its own.
    if (pressed != 0) settleHeldBackModifiers(KeyState::pressedUnseen);
    input.buttonsUnseen |= pressed;
    input.buttonsHeld = buttons;
    updateMouseReading();
}

void pointerOffPicture() {
    InputState& input = platform.input;
    input.pointerOver = false;
    input.buttonsHeld = 0;
    input.buttonsUnseen = 0;
    input.buttonsTaken = 0;
    updateMouseReading();
}

void wheelTurned(int notches) {
    ServiceGuard guard(serviceLock);
    platform.input.wheel += notches;
    updateMouseReading();
}

int isKeyDown(int scanCode) {
    backendPoll();
    if (!isScanCode(scanCode)) return 0;
    ServiceGuard guard(serviceLock);
    countInputSeen();
    KeyState& key = platform.input.keys[scanCode];
    switch (key) {
        case KeyState::pressedUnseen:
            key = KeyState::held;
            return -1;
        case KeyState::held:
            return -1;
        case KeyState::releasedUnseen:  // this was its one look
            key = KeyState::up;
            return -1;
        case KeyState::up:
        case KeyState::heldBack:
        case KeyState::spent:
            return 0;
    }
    return 0;
}

MouseReading readMouse() {
    backendPoll();
    ServiceGuard guard(serviceLock);
    countInputSeen();
    InputState& input = platform.input;
    const MouseReading reading = input.mouse;
    // A frame looks at the pointer several times, its rules only at the first
    // look: a press, however short, is reported from its coming until the flip
    // that ends the first frame to take it at its first look, so it counts
    // there once. A screen drawn where it is seen (the start and level
    // screens) flips nothing while it waits for the button to come up again:
    // there a press has one look.
    if (platform.workPage == platform.shownPage) {
        input.buttonsUnseen = 0;
        input.buttonsTaken = 0;
    } else if (!input.frameLooked) {
        input.buttonsTaken = input.buttonsUnseen;
        input.buttonsUnseen = 0;
    }
    input.frameLooked = true;
    if (input.mouse.buttons > 0) input.mouse.buttons = buttonsReported();
    return reading;
}

KeyText readKeyCode() {
    backendPoll();
    KeyText text{};
    ServiceGuard guard(serviceLock);
    countInputSeen();
    InputState& input = platform.input;
    if (input.queueLength == 0) return text;
    const QueuedKey key = input.queue[input.queueFirst];
    input.queueFirst = (input.queueFirst + 1) % keyQueueCapacity;
    --input.queueLength;
    if (key.extended) text.chars[text.length++] = '\xFF';
    text.chars[text.length++] = static_cast<char>(key.code);
    return text;
}
