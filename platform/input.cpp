// The input state: keys held, the key queue and the pointer. A back end
// writes it as input comes in and reads it for the game's polls.
#include "backend_calls.h"
#include "platform_state.h"
#include "service_lock.h"

namespace {

bool isScanCode(int code) { return code >= 0 && code < scanCodeCount; }

// Called with the lock held by each change that comes in, and by each poll.
void countChange() { ++platform.input.changes; }
void countSeen() { platform.input.seen = platform.input.changes; }

void queueKey(QueuedKey key) {
    InputState& input = platform.input;
    if (input.queueLength == keyQueueCapacity) {
        input.queueFirst = (input.queueFirst + 1) % keyQueueCapacity;
        --input.queueLength;
    }
    input.queue[(input.queueFirst + input.queueLength) % keyQueueCapacity] = key;
    ++input.queueLength;
    countChange();
}


}  // namespace

void setKeyHeld(int scanCode, bool held) {
    if (!isScanCode(scanCode)) return;
    ServiceGuard guard(serviceLock);
    platform.input.keyHeld[scanCode] = held ? -1 : 0;
    countChange();
}

void releaseAllKeys() {
    ServiceGuard guard(serviceLock);
    for (std::int8_t& held : platform.input.keyHeld) held = 0;
    countChange();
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
    if (mouse.x == x && mouse.y == y && mouse.wheel == wheel && mouse.buttons == buttons) return;
    mouse = {x, y, wheel, buttons};
    countChange();
}

void setPointerOff() { setPointer(-1, -1, -1, -1); }

int keyHeldState(int scanCode) {
    if (!isScanCode(scanCode)) return 0;
    ServiceGuard guard(serviceLock);
    countSeen();
    return platform.input.keyHeld[scanCode];
}

MouseReading pointerState() {
    ServiceGuard guard(serviceLock);
    countSeen();
    return platform.input.mouse;
}

KeyText takeQueuedKey() {
    KeyText text{};
    ServiceGuard guard(serviceLock);
    countSeen();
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

std::uint32_t inputChangeCount() {
    ServiceGuard guard(serviceLock);
    return platform.input.changes;
}

InputShown inputShown(std::uint32_t changeCount) {
    ServiceGuard guard(serviceLock);
    // The level screens, the prompt and the game-over screen are drawn on
    // the shown page itself: no flip will come.
    if (platform.workPage == platform.shownPage) return InputShown::noFlipComing;
    const auto ahead = static_cast<std::int32_t>(platform.input.flipped - changeCount);
    return ahead >= 0 ? InputShown::flipped : InputShown::notYet;
}
