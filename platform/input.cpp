// The input state: keys held, the key queue and the pointer. A back end
// pushes input in as it comes; the game's polls read it.
#include "backend.h"
#include "backend_calls.h"
#include "graphics.h"
#include "platform_state.h"
#include "refresh_pacing.h"
#include "service_lock.h"

namespace {

// Guards each index into keyHeld, so a code below 0 or from scanCodeCount up never reaches the
// array.
bool isScanCode(int code) { return code >= 0 && code < scanCodeCount; }

// Expects the caller to hold serviceLock, as it takes no lock itself.
void queueKey(QueuedKey key) {
    InputState& input = platform.input;
    // When full, the oldest entry gives way: with a capacity of 4, first 3 and length 4, first
    // wraps to 0, length drops to 3, and the new key goes into slot 3.
    if (input.queueLength == keyQueueCapacity) {
        input.queueFirst = (input.queueFirst + 1) % keyQueueCapacity;
        --input.queueLength;
    }
    input.queue[(input.queueFirst + input.queueLength) % keyQueueCapacity] = key;
    ++input.queueLength;
    countInputChange();
}

}  // namespace

void setKeyHeld(int scanCode, bool held) {
    if (!isScanCode(scanCode)) return;
    ServiceGuard guard(serviceLock);
    // isKeyDown returns this value unchanged, so a held key reads as -1, not 1.
    platform.input.keyHeld[scanCode] = held ? -1 : 0;
    countInputChange();
}

void releaseAllKeys() {
    ServiceGuard guard(serviceLock);
    for (std::int8_t& held : platform.input.keyHeld) held = 0;
    countInputChange();
}

void queueTypedKey(std::uint8_t code) {
    ServiceGuard guard(serviceLock);
    queueKey({0, code});
}

void queueExtendedKey(std::uint8_t letter) {
    ServiceGuard guard(serviceLock);
    queueKey({1, letter});
}

void queueCloseRequest() { queueExtendedKey(static_cast<std::uint8_t>(closeRequestText[1])); }

void setPointer(int x, int y, int wheel, int buttons) {
    ServiceGuard guard(serviceLock);
    MouseReading& mouse = platform.input.mouse;
    // A repeated identical report must not count as an input change.
    if (mouse.x == x && mouse.y == y && mouse.wheel == wheel && mouse.buttons == buttons) return;
    mouse = {x, y, wheel, buttons};
    countInputChange();
}

void setPointerOff() { setPointer(-1, -1, -1, -1); }

int isKeyDown(int scanCode) {
    // Polled before the lock is taken, because the functions that push input here lock serviceLock
    // themselves.
    backendPoll();
    if (!isScanCode(scanCode)) return 0;
    ServiceGuard guard(serviceLock);
    countInputSeen();
    return platform.input.keyHeld[scanCode];
}

MouseReading readMouse() {
    backendPoll();
    ServiceGuard guard(serviceLock);
    countInputSeen();
    return platform.input.mouse;
}

KeyText readKeyCode() {
    backendPoll();
    KeyText text{};
    ServiceGuard guard(serviceLock);
    countInputSeen();
    InputState& input = platform.input;
    // An empty queue gives a text of length 0, yet the look has been counted.
    if (input.queueLength == 0) return text;
    const QueuedKey key = input.queue[input.queueFirst];
    input.queueFirst = (input.queueFirst + 1) % keyQueueCapacity;
    --input.queueLength;
    // An extended key comes out as two characters, 0xFF then its letter; a typed key as one.
    if (key.extended) text.chars[text.length++] = '\xFF';
    text.chars[text.length++] = static_cast<char>(key.code);
    return text;
}
