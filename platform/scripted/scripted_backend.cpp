// The scripted back end: everything the window back end supplies, driven by a
// test instead of a window, a person and a clock.
#include <cstring>
#include <vector>

#include "../backend.h"
#include "../machine_clock.h"
#include "../platform_state.h"
#include "../services.h"
#include "scripted.h"

namespace {

struct Machine {
    double fakeClock = 1000.0;
    double clockStep = 0.0;
    bool realClock = false;
    long clockReadings = 0;
    std::string failure;
    bool failNextOpen = false;
    bool windowOpen = false;
    std::string title;
    bool pointerHidden = false;
    std::function<void()> hook;
    long budget = 0;
    long polls = 0;
};

Machine machine;

void polled() {
    ++machine.polls;
    if (machine.budget > 0 && machine.polls > machine.budget) throw scripted::ScriptExhausted{};
    if (machine.hook) machine.hook();
}

}  // namespace

bool backendOpenWindow(std::string_view title, int, int) {
    if (machine.failNextOpen) {
        machine.failNextOpen = false;
        return false;
    }
    machine.windowOpen = true;
    machine.title = std::string(title);
    return true;
}

std::string_view backendFailure() { return machine.failure; }

double backendClock() {
    polled();
    ++machine.clockReadings;
    if (machine.realClock) return machineClockSeconds();
    const double now = machine.fakeClock;
    machine.fakeClock += machine.clockStep;
    return now;
}

void backendPause(double seconds) {
    if (!machine.realClock) machine.fakeClock += seconds;
    polled();
}

void backendPolled() { polled(); }

void backendHidePointer() { machine.pointerHidden = true; }

void backendEnd(int code) {
    machine.windowOpen = false;
    throw scripted::ProgramEnded{code};
}

namespace scripted {

void reset() {
    machine = Machine{};
    {
        ServiceGuard guard(serviceLock);
        resetPlatformState();
    }
    scriptRandomValues(nullptr, 0);
    seedRandom(0);
}

void setClock(double seconds) { machine.fakeClock = seconds; }
void setClockStep(double step) { machine.clockStep = step; }
void advanceClock(double seconds) { machine.fakeClock += seconds; }
void useRealClock(bool real) { machine.realClock = real; }
double clockNow() { return machine.realClock ? machineClockSeconds() : machine.fakeClock; }
long clockReadingCount() { return machine.clockReadings; }

void setMouse(int x, int y, int buttons) {
    ServiceGuard guard(serviceLock);
    MouseReading& mouse = platform.input.mouse;
    const int wheel = mouse.wheel < 0 ? 0 : mouse.wheel;
    mouse = {x, y, wheel, buttons};
}

void setMouseWheel(int notches) {
    ServiceGuard guard(serviceLock);
    platform.input.mouse.wheel = notches;
}

void setPointerOff() {
    ServiceGuard guard(serviceLock);
    platform.input.mouse = {-1, -1, -1, -1};
}

void setKey(int scanCode, bool held) {
    if (scanCode < 0 || scanCode >= scanCodeCount) return;
    ServiceGuard guard(serviceLock);
    platform.input.keyHeld[scanCode] = held ? -1 : 0;
}

void releaseKeys() {
    ServiceGuard guard(serviceLock);
    releaseAllKeys();
}

void typeCode(std::uint8_t code) {
    ServiceGuard guard(serviceLock);
    queueKey({0, code});
}

void typeExtended(std::uint8_t letter) {
    ServiceGuard guard(serviceLock);
    queueKey({1, letter});
}

void typeText(std::string_view text) {
    for (char c : text) typeCode(static_cast<std::uint8_t>(c));
}

void requestClose() { typeExtended('X'); }

int queuedKeyCount() {
    ServiceGuard guard(serviceLock);
    return platform.input.queueLength;
}

void scriptRandom(const int* values, int count) {
    std::vector<std::uint16_t> words(values, values + count);
    scriptRandomValues(words.data(), count);
}

void scriptRandom(std::initializer_list<int> values) {
    scriptRandom(values.begin(), static_cast<int>(values.size()));
}

void failWindowWith(std::string_view reason) {
    machine.failNextOpen = true;
    machine.failure = std::string(reason);
}

bool windowOpen() { return machine.windowOpen; }
std::string windowTitle() { return machine.title; }
bool pointerHidden() { return machine.pointerHidden; }

void onPoll(std::function<void()> hook) { machine.hook = std::move(hook); }
void setPollBudget(long polls) {
    machine.budget = polls == 0 ? 0 : machine.polls + polls;
}
long pollCount() { return machine.polls; }

int workPage() { return platform.workPage; }
int shownPage() { return platform.shownPage; }

std::uint8_t pixel(int page, int x, int y) {
    if (x < 0 || x >= screenWidth || y < 0 || y >= screenHeight) return 0;
    return platform.pages[page & 1][y * screenWidth + x];
}

const std::uint8_t* pageData(int page) { return platform.pages[page & 1]; }
int textColour() { return platform.textColour; }
int textRow() { return platform.textRow; }
int textColumn() { return platform.textColumn; }

std::string textAt(int page, int row, int column, int length) {
    std::string text;
    for (int i = 0; i < length; ++i) {
        const int cellX = (column - 1 + i) * 8;
        const int cellY = (row - 1) * 8;
        std::uint8_t rows[8];
        for (int y = 0; y < 8; ++y) {
            rows[y] = 0;
            for (int x = 0; x < 8; ++x) {
                if (pixel(page, cellX + x, cellY + y) != 0) rows[y] |= static_cast<std::uint8_t>(0x80 >> x);
            }
        }
        char found = '?';
        // Printable characters first, so that a blank cell reads as a space.
        for (int k = 0; k < 256; ++k) {
            const int code = (k + 32) % 256;
            if (std::memcmp(glyphRows(static_cast<std::uint8_t>(code)), rows, 8) == 0) {
                found = static_cast<char>(code);
                break;
            }
        }
        text.push_back(found);
    }
    return text;
}

int cellColour(int page, int row, int column) {
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const std::uint8_t c = pixel(page, (column - 1) * 8 + x, (row - 1) * 8 + y);
            if (c != 0) return c;
        }
    }
    return 0;
}

}  // namespace scripted
