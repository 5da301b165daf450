// The input state: keys held, the key queue and the pointer. A back end
// writes it as input comes in and reads it for the game's polls.
#include "backend_calls.h"
#include "platform_state.h"
#include "service_lock.h"

namespace {

void queueKey(QueuedKey key) {
    InputState& input = platform.input;
    if (input.queueLength == keyQueueCapacity) {
        input.queueFirst = (input.queueFirst + 1) % keyQueueCapacity;
        --input.queueLength;
    }
    input.queue[(input.queueFirst + input.queueLength) % keyQueueCapacity] = key;
    ++input.queueLength;
}

bool isScanCode(int code) { return code >= 0 && code < scanCodeCount; }

}  // namespace

void setKeyHeld(int scanCode, bool held) {
    if (!isScanCode(scanCode)) return;
    ServiceGuard guard(serviceLock);
    platform.input.keyHeld[scanCode] = held ? -1 : 0;
}

void releaseAllKeys() {
    ServiceGuard guard(serviceLock);
    for (std::int8_t& held : platform.input.keyHeld) held = 0;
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
    platform.input.mouse = {x, y, wheel, buttons};
}

void setPointerOff() { setPointer(-1, -1, -1, -1); }

int keyHeldState(int scanCode) {
    if (!isScanCode(scanCode)) return 0;
    ServiceGuard guard(serviceLock);
    return platform.input.keyHeld[scanCode];
}

MouseReading pointerState() {
    ServiceGuard guard(serviceLock);
    return platform.input.mouse;
}

KeyText takeQueuedKey() {
    KeyText text{};
    ServiceGuard guard(serviceLock);
    InputState& input = platform.input;
    if (input.queueLength == 0) return text;
    const QueuedKey key = input.queue[input.queueFirst];
    input.queueFirst = (input.queueFirst + 1) % keyQueueCapacity;
    --input.queueLength;
    if (key.extended) text.chars[text.length++] = '\xFF';
    text.chars[text.length++] = static_cast<char>(key.code);
    return text;
}

int queuedKeyCount() {
    ServiceGuard guard(serviceLock);
    return platform.input.queueLength;
}
