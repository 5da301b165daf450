// The state shared by the platform code and the back ends: the two pages, the
// text settings, the input state and the palette. Nothing outside platform/
// includes this file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>

#include "graphics.h"
#include "service_lock.h"

inline constexpr int pageBytes = screenWidth * screenHeight;
inline constexpr int keyQueueCapacity = 15;
inline constexpr int scanCodeCount = 128;

// One key-queue entry: a plain character code, or an extended key whose text
// is character 255 followed by the letter.
struct QueuedKey {
    std::uint8_t extended;  // 1 for character 255 + letter
    std::uint8_t code;
};

struct InputState {
    std::int8_t keyHeld[scanCodeCount];  // -1 held, 0 up
    QueuedKey queue[keyQueueCapacity];
    int queueFirst;
    int queueLength;
    MouseReading mouse;  // as readMouse reports it, -1s when off the window
};

// Aligned to, and as large as, one 2 MiB huge page, so that both pages can
// lie on one (see pages.cpp).
inline constexpr std::size_t hugePageBytes = std::size_t{1} << 21;

struct alignas(hugePageBytes) PlatformState {
    std::uint8_t pages[2][pageBytes];
    int workPage;
    int shownPage;
    int presentingPage;  // the page the service thread is showing from, or -1
    int textRow;     // 1 to 60
    int textColumn;  // 1 to 80
    int textColour;
    InputState input;
};

// The one record; pages and settings start as the window starts: both pages 0,
// cursor at row 1, column 1, text colour 15, no key held, pointer off.
extern PlatformState platform;
extern ServiceLock serviceLock;

using ServiceGuard = std::lock_guard<ServiceLock>;

// The lock, held for drawing on the work page only while it is also the shown
// page (on a level screen). The window's service thread reads the shown page
// without holding the lock, so drawing there waits while it is being shown.
// Any other page is drawn on without the lock: the service thread never reads
// it, and a flip that makes the page being shown the work page waits in
// setPages until the showing is over.
class DrawGuard {
public:
    DrawGuard() : locked_(isNeeded()) {
        if (locked_) lockWhileNotShowing();
    }
    ~DrawGuard() {
        if (locked_) serviceLock.unlock();
    }
    DrawGuard(const DrawGuard&) = delete;
    DrawGuard& operator=(const DrawGuard&) = delete;

    // Called by the game thread only, which alone changes the two pages.
    static bool isNeeded() { return platform.workPage == platform.shownPage; }

private:
    static void lockWhileNotShowing();
    bool locked_;
};

// Sets the record back to its starting values (keeps the lock).
void resetPlatformState();

// Sets the pages and text settings back to their starting values, leaving the
// input state alone. Called when the window opens.
void resetPageState();

// Called by a back end, under the lock: appends to the key queue, dropping the
// oldest entry when it is full.
void queueKey(QueuedKey key);

// Called by a back end, under the lock, when the window loses the focus.
void releaseAllKeys();

// The glyph rows of code-page-437 character c, top row first, bit 7 leftmost.
const std::uint8_t* glyphRows(std::uint8_t c);

// One character into the cell at (row, column), with no control meaning (the
// typed line echoes code 10 as its glyph). Caller holds the lock.
void putGlyphAt(int row, int column, std::uint8_t c);

// Character c at the text cursor, which then moves on, wrapping after column
// 80. Caller holds the lock.
void putGlyphAtCursor(std::uint8_t c);

// The text cursor to column 1 of the next row, scrolling past row 60. Caller
// holds the lock.
void startNextTextRow();

// Called by the scripted back end: the generator's next 15-bit values, used
// before it goes on with its own sequence.
void scriptRandomValues(const std::uint16_t* values, int count);

// Far enough off the page that clipping removes it, small enough that the
// drawing arithmetic cannot overflow.
inline constexpr double coordinateLimit = 1 << 24;

// A value within the limits that is not a whole number, halves away from zero.
[[gnu::noinline]] int roundedPixel(double held);

// A real drawing coordinate as a whole pixel, halves away from zero. Values
// beyond the page (infinities included) are held at a distance that still
// clips; a value with no number at all lies off the page.
inline int wholePixel(double value) {
    // Every comparison with no number is false, so it lands on the low limit.
    const double held = value >= -coordinateLimit ? (value <= coordinateLimit ? value : coordinateLimit)
                                                  : -coordinateLimit;
    // The game mostly passes whole numbers, which need no rounding.
    const int whole = static_cast<int>(held);
    return whole == held ? whole : roundedPixel(held);
}

// Scrolls the work page up one text row. Caller holds the lock.
void scrollWorkPage();
