// Keys, the key queue and the mouse as the game polls them. The back end's
// service thread writes the same state under the same lock.
#include "backend.h"
#include "platform_state.h"

void queueKey(QueuedKey key) {
    InputState& input = platform.input;
    if (input.queueLength == keyQueueCapacity) {
        input.queueFirst = (input.queueFirst + 1) % keyQueueCapacity;
        --input.queueLength;
    }
    input.queue[(input.queueFirst + input.queueLength) % keyQueueCapacity] = key;
    ++input.queueLength;
}

void releaseAllKeys() {
    for (std::int8_t& held : platform.input.keyHeld) held = 0;
}

int isKeyDown(int scanCode) {
    backendPolled();
    if (scanCode < 0 || scanCode >= scanCodeCount) return 0;
    ServiceGuard guard(serviceLock);
    return platform.input.keyHeld[scanCode];
}

MouseReading readMouse() {
    backendPolled();
    ServiceGuard guard(serviceLock);
    return platform.input.mouse;
}

KeyText readKeyCode() {
    backendPolled();
    KeyText text{};
    ServiceGuard guard(serviceLock);
    InputState& input = platform.input;
    if (input.queueLength == 0) return text;
    const QueuedKey key = input.queue[input.queueFirst];
    input.queueFirst = (input.queueFirst + 1) % keyQueueCapacity;
    --input.queueLength;
    if (key.extended) {
        text.chars[text.length++] = '\xFF';
    }
    text.chars[text.length++] = static_cast<char>(key.code);
    return text;
}

void hideMousePointer() { backendHidePointer(); }
