// The machine's key, text and focus events as the game's keys and key queue.
#include "backend_calls.h"
#include "code_page_437.h"
#include "graphics.h"
#include "key_codes.h"
#include "key_state.h"
#include "platform_state.h"
#include "pointer_state.h"
#include "service_lock.h"

namespace {

bool isUsage(int usage) { return usage >= 0 && usage < hidUsage::count; }

// A key is held while any key of its scan code is down.
void setUsageDown(int usage, bool down) {
    InputState& input = platform.input;
    input.usagesDown[usage] = down;
    const int code = setOneScanCode(usage);
    if (code == 0) return;
    bool anyDown = false;
    for (int u = 0; u < hidUsage::count && !anyDown; ++u) anyDown = input.usagesDown[u] && setOneScanCode(u) == code;
    setKeyHeld(code, anyDown);
}

// The key-queue entry of a press that types no text.
void queueKeyPress(int usage, KeyModifiers modifiers, char letter) {
    switch (usage) {
        case hidUsage::enter: case hidUsage::keypadEnter: queueTypedKey(enterKeyCode); return;
        case hidUsage::backspace: queueTypedKey(backspaceKeyCode); return;
        case hidUsage::escape: queueTypedKey(escapeKeyCode); return;
        case hidUsage::tab: queueTypedKey(tabKeyCode); return;
        default: break;
    }
    const std::uint8_t extended = isUsage(usage) ? extendedKeyLetter(usage, modifiers.numLock) : 0;
    if (extended != 0) {
        queueExtendedKey(extended);
        return;
    }
    // Ctrl with a letter types control codes 1 to 26 (Ctrl with Alt is AltGr).
    const char lower = letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
    if (modifiers.ctrl && !modifiers.alt && lower >= 'a' && lower <= 'z') {
        queueTypedKey(static_cast<std::uint8_t>(lower - 'a' + 1));
    }
}

// The next code point of UTF-8 text, moving past it; 0 for a byte that
// begins no character or a character cut short.
std::uint32_t nextCodePoint(const unsigned char*& at) {
    const unsigned lead = *at++;
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    if (lead >= 0x80 && extra == 0) return 0;
    std::uint32_t codePoint = extra > 0 ? lead & (0x3Fu >> extra) : lead;
    for (int i = 0; i < extra; ++i, ++at) {
        if ((*at & 0xC0) != 0x80) return 0;  // the text's end stops it too
        codePoint = (codePoint << 6) | (*at & 0x3Fu);
    }
    return codePoint;
}

}  // namespace

void keyDown(int usage, bool repeat, KeyModifiers modifiers, char letter) {
    ServiceGuard guard(serviceLock);
    InputState& input = platform.input;
    if (!repeat && isUsage(usage) && input.downWhenFocusLost[usage]) {
        // A key held while the focus was away, reported down again as the
        // focus comes back (by SDL as a new press: a modifier at once, another
        // key at its next repeat). Its press ended a wait already; it ends no other.
        input.downWhenFocusLost[usage] = false;
        input.usagesDown[usage] = true;
        holdKeyUnreported(setOneScanCode(usage));
    } else if (!repeat && isUsage(usage)) {
        setUsageDown(usage, true);
    }
    queueKeyPress(usage, modifiers, letter);
}

bool fullscreenShortcutTaken(int usage, KeyModifiers modifiers) {
    const bool enter = usage == hidUsage::enter || usage == hidUsage::keypadEnter;
    if (usage != hidUsage::f11 && !(enter && modifiers.alt && !modifiers.ctrl)) return false;
    ServiceGuard guard(serviceLock);
    spendHeldBackModifiers();
    return true;
}

void keyUp(int usage) {
    if (!isUsage(usage)) return;
    ServiceGuard guard(serviceLock);
    platform.input.downWhenFocusLost[usage] = false;
    setUsageDown(usage, false);
}

void textTyped(const char* utf8) {
    ServiceGuard guard(serviceLock);
    const auto* at = reinterpret_cast<const unsigned char*>(utf8);
    while (*at != 0) {
        const std::uint8_t c = codePage437(nextCodePoint(at));
        if (c != 0) queueTypedKey(c);
    }
}

void focusLost() {
    {
        ServiceGuard guard(serviceLock);
        InputState& input = platform.input;
        for (int u = 0; u < hidUsage::count; ++u) {
            // Kept over a second report of the same loss, with the keys already up.
            input.downWhenFocusLost[u] = input.downWhenFocusLost[u] || input.usagesDown[u];
            input.usagesDown[u] = false;
        }
        releaseAllKeys();
        pointerOffWindow();
    }
}

void focusBackWithEveryKeyUp() {
    ServiceGuard guard(serviceLock);
    for (bool& down : platform.input.downWhenFocusLost) down = false;
}

void closeRequested() {
    ServiceGuard guard(serviceLock);
    queueExtendedKey(static_cast<std::uint8_t>(closeRequestText[1]));
}
