// What the tests and the benchmark read of the shared platform code, and
// how they start it afresh. Built into the scripted library only: the game
// program carries none of it.
#pragma once

#include <cstdint>

#include "present.h"

// Everything as at start: both pages 0 and blank, cursor at row 1, column 1,
// text colour 15, no key held, empty key queue, pointer off. Called by
// scripted::reset.
void resetPlatform();

// The palette indices of page 0 or 1, read on the game thread between calls.
const std::uint8_t* pagePixels(int page);

struct PageChoice {
    int work;
    int shown;
};
PageChoice pageChoice();

struct TextSettings {
    int row;
    int column;
    int colour;
};
TextSettings textSettings();

// Each draw of randomUnit from `draw` (15-bit values), or, given null, from
// the generator's own sequence again; `ownRandomValue` is that sequence's next.
void drawRandomFrom(int (*draw)());
int ownRandomValue();

// A key held or released by its set-1 scan code, and key-queue entries as
// the game reads them, below the machine's events of backend_calls.h.
void holdScanCode(int scanCode, bool held);
void queueCode(std::uint8_t code);
void queueExtended(std::uint8_t letter);

// The two ends of a showing of the shown page (core/page_showing.h), for the
// tests of how drawing keeps off it and for the benchmark.
const std::uint8_t* beginShowingPage();
void endShowingPage();

// Entries waiting on the key queue.
int queuedKeyCount();

// The whole of a page through the palette into an output, as a refresh of
// the window does: for the presentation tests and the benchmark.
void presentPage(const std::uint8_t* page, const std::uint32_t* colours, void* pixels, int pitch, PictureArea area);
