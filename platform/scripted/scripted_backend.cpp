// The scripted back end: everything the window back end supplies, driven by a
// test instead of a window, a person and a clock.
#include <algorithm>
#include <cstring>

#include "backend.h"
#include "backend_calls.h"
#include "font.h"
#include "graphics.h"
#include "huge_page.h"
#include "machine_clock.h"
#include "program_file.h"
#include "services.h"
#include "scripted.h"
#include "scripted_readers.h"

namespace {

// Values a test has put in front of the generator's own sequence.
constexpr int randomScriptCapacity = 4096;

// What a test sets or observes beyond the shared platform state. The default values are the fresh
// machine, since reset assigns a new Machine over the old one.
struct Machine {
    double fakeClock = scripted::startClock;
    double clockStep = 0.0;
    bool realClock = false;
    long clockReadings = 0;
    std::string failure;
    bool failNextOpen = false;
    bool windowOpen = false;
    std::string title;
    bool pointerHidden = false;
    std::function<void()> hook;
    // The total of polls past which polled throws, not the number remaining; 0 means no limit.
    long budget = 0;
    long polls = 0;
    std::uint16_t randomScript[randomScriptCapacity] = {};
    int randomScriptLength = 0;
    // The next unread entry; once it equals randomScriptLength, draws come from the generator's
    // own sequence.
    int randomScriptNext = 0;
};

Machine machine;

// A test's values first, then the generator's own sequence.
int scriptedRandomValue() {
    if (machine.randomScriptNext == machine.randomScriptLength) return ownRandomValue();
    return machine.randomScript[machine.randomScriptNext++];
}

// Reached from backendPoll and backendPause. It throws before the hook runs, so with a budget of 3
// on a fresh machine the hook runs three times and the fourth call throws.
void polled() {
    ++machine.polls;
    if (machine.budget > 0 && machine.polls > machine.budget) throw scripted::ScriptExhausted{};
    if (machine.hook) machine.hook();
}

}  // namespace

// Laid out as the window's back end lays it, so that the benchmark measures
// the same memory.
void backendPlaceRecord(void* record, std::size_t bytes) { keepOnHugePage(record, bytes); }

// The size is ignored, as no real window is made. A failure set by failWindowWith is used up by
// one attempt, so the next one succeeds; the reason stays for backendFailure to give.
bool backendOpenWindow(int, int) {
    if (machine.failNextOpen) {
        machine.failNextOpen = false;
        return false;
    }
    machine.windowOpen = true;
    machine.title = programFileName();
    return true;
}

// The view points into machine.failure, so it holds only until the next failWindowWith or reset.
std::string_view backendFailure() { return machine.failure; }

void backendPoll() { polled(); }

// Returns the time before the step: from 1000 with a step of 0.5, readings give 1000, 1000.5,
// 1001. Real readings are counted too but leave the fake clock where it stands.
double backendClockSeconds() {
    ++machine.clockReadings;
    if (machine.realClock) return machineClockSeconds();
    const double now = machine.fakeClock;
    machine.fakeClock += machine.clockStep;
    return now;
}

// The fake clock moves first, so the hook sees the time at the end of the pause. With the real
// clock on, nothing sleeps and the fake clock stays put.
void backendPause(double seconds) {
    if (!machine.realClock) machine.fakeClock += seconds;
    polled();
}

void backendHidePointer() { machine.pointerHidden = true; }

// Does not return: the exception unwinds through the game code to the test, which then finds the
// window closed.
void backendEnd(int code) {
    machine.windowOpen = false;
    throw scripted::ProgramEnded{code};
}

namespace scripted {

// The hook, budget and random script go with the old Machine. With the script empty,
// scriptedRandomValue falls through to the generator's own sequence, which starts from seed 0 each
// time.
void reset() {
    machine = Machine{};
    resetPlatform();
    drawRandomFrom(scriptedRandomValue);
    seedRandom(0);
}

void setClock(double seconds) { machine.fakeClock = seconds; }
void setClockStep(double step) { machine.clockStep = step; }
void advanceClock(double seconds) { machine.fakeClock += seconds; }
void useRealClock(bool real) { machine.realClock = real; }
// Neither counts nor steps, unlike backendClockSeconds, so a test can look without changing what
// the game reads next.
double clockNow() { return machine.realClock ? machineClockSeconds() : machine.fakeClock; }
long clockReadingCount() { return machine.clockReadings; }

// The scripted pointer has no wheel: it reads 0 notches over the window.
void setPointer(int x, int y, int buttons) { ::setPointer(x, y, buttons); }

// The leading :: picks the shared platform function; without it this would call itself for ever.
void setPointerOff() { ::setPointerOff(); }

// The shared function takes pixelsPerPoint before seconds. Both are double, so a swapped pair
// would still compile.
void touchBegan(long long id, double x, double y, double seconds, double pixelsPerPoint) {
    ::touchBegan(id, x, y, pixelsPerPoint, seconds);
}
void touchMoved(long long id, double x, double y, double seconds) { ::touchMoved(id, x, y, seconds); }
bool touchEnded(long long id, double x, double y, double seconds) { return ::touchEnded(id, x, y, seconds); }
void touchCancelled(long long id) { ::touchCancelled(id); }
void touchTimeNow(double seconds) { ::touchTimeNow(seconds); }

void setKey(int scanCode, bool held) { holdScanCode(scanCode, held); }

void keyDown(int usage, KeyModifiers modifiers, char letter, bool repeat) { ::keyDown(usage, repeat, modifiers, letter); }
void keyUp(int usage) { ::keyUp(usage); }
void textTyped(const char* text) { ::textTyped(text); }

bool fullscreenShortcutTaken(int usage, KeyModifiers modifiers) { return ::fullscreenShortcutTaken(usage, modifiers); }
void desktopShortcutTaken() { ::desktopShortcutTaken(); }

void focusLost() { ::focusLost(); }
void focusBackWithEveryKeyUp() { ::focusBackWithEveryKeyUp(); }

void typeCode(std::uint8_t code) { queueCode(code); }

void typeExtended(std::uint8_t letter) { queueExtended(letter); }

// Where char is signed, bytes 128 to 255 are negative; the cast brings them back to those codes.
void typeText(std::string_view text) {
    for (char c : text) typeCode(static_cast<std::uint8_t>(c));
}

void closeRequested() { ::closeRequested(); }

int queuedKeyCount() { return ::queuedKeyCount(); }

// Replaces what was left of an earlier script, and drops values past the capacity. Each keeps its
// low 15 bits, so 40000 becomes 7232 and randomUnit stays below 1.
void scriptRandom(const int* values, int count) {
    machine.randomScriptLength = std::clamp(count, 0, randomScriptCapacity);
    machine.randomScriptNext = 0;
    for (int i = 0; i < machine.randomScriptLength; ++i) {
        machine.randomScript[i] = static_cast<std::uint16_t>(values[i] & 0x7FFF);
    }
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
    // Counted from now: after 10 polls a budget of 5 is stored as 15, and the sixteenth poll
    // throws.
    machine.budget = polls == 0 ? 0 : machine.polls + polls;
}
long pollCount() { return machine.polls; }

int workPage() { return pageChoice().work; }
int shownPage() { return pageChoice().shown; }

std::uint8_t pixel(int page, int x, int y) {
    // Positions off the page read as 0, so textAt and cellColour can be given cells beyond its
    // edges.
    if (x < 0 || x >= screenWidth || y < 0 || y >= screenHeight) return 0;
    return pagePixels(page)[y * screenWidth + x];
}

const std::uint8_t* pageData(int page) { return pagePixels(page); }
int textColour() { return textSettings().colour; }
int textRow() { return textSettings().row; }
int textColumn() { return textSettings().column; }

std::string textAt(int page, int row, int column, int length) {
    std::string text;
    for (int i = 0; i < length; ++i) {
        const int cellX = (column - 1 + i) * textCellSize;
        const int cellY = (row - 1) * textCellSize;
        std::uint8_t rows[textCellSize];
        for (int y = 0; y < textCellSize; ++y) {
            rows[y] = 0;
            for (int x = 0; x < textCellSize; ++x) {
                // Any non-zero pixel sets its bit, leftmost in bit 7 as in glyphRows, so the match
                // does not depend on the text's colour.
                if (pixel(page, cellX + x, cellY + y) != 0) rows[y] |= static_cast<std::uint8_t>(0x80 >> x);
            }
        }
        char found = '?';
        // Printable characters first, so that a blank cell reads as a space.
        for (int k = 0; k < 256; ++k) {
            // k = 0 tries code 32 and k = 223 code 255; codes 0 to 31 come last. Where glyphs
            // share a shape, the first one tried wins.
            const int code = (k + 32) % 256;
            if (std::memcmp(glyphRows(static_cast<std::uint8_t>(code)), rows, textCellSize) == 0) {
                found = static_cast<char>(code);
                break;
            }
        }
        text.push_back(found);
    }
    return text;
}

// Gives the letter's colour only on a background of 0, since the scan stops at the first non-zero
// pixel, row by row from the top left.
int cellColour(int page, int row, int column) {
    for (int y = 0; y < textCellSize; ++y) {
        for (int x = 0; x < textCellSize; ++x) {
            const std::uint8_t c = pixel(page, (column - 1) * textCellSize + x, (row - 1) * textCellSize + y);
            if (c != 0) return c;
        }
    }
    return 0;
}

}  // namespace scripted
