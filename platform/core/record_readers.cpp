// The shared record read back for the tests and the benchmark
// (scripted/scripted_readers.h): shared code, but built into the scripted
// library only, so that the game program carries none of it.
#include "scripted_readers.h"

#include <cstring>

#include "graphics.h"
#include "key_state.h"
#include "platform_state.h"
#include "random_generator.h"
#include "refresh_pacing.h"
#include "service_lock.h"

void resetPlatform() {
    ServiceGuard guard(serviceLock);
    std::memset(&platform, 0, sizeof platform);
    pacing = {};
    resetPageState();
    platform.input.mouse = {-1, -1, -1, -1};
}

const std::uint8_t* pagePixels(int page) { return platform.pages[page & 1]; }

PageChoice pageChoice() {
    ServiceGuard guard(serviceLock);
    return {platform.workPage, platform.shownPage};
}

TextSettings textSettings() { return {platform.textRow, platform.textColumn, platform.textColour}; }

void drawRandomFrom(int (*draw)()) { randomGenerator.draw = draw ? draw : nextGeneratorValue; }

int ownRandomValue() { return nextGeneratorValue(); }

void holdScanCode(int scanCode, bool held) {
    ServiceGuard guard(serviceLock);
    setKeyHeld(scanCode, held);
}

void queueCode(std::uint8_t code) {
    ServiceGuard guard(serviceLock);
    queueTypedKey(code);
}

void queueExtended(std::uint8_t letter) {
    ServiceGuard guard(serviceLock);
    queueExtendedKey(letter);
}

int queuedKeyCount() {
    ServiceGuard guard(serviceLock);
    return platform.input.queueLength;
}

void presentPage(const std::uint8_t* page, const std::uint32_t* colours, void* pixels, int pitch, PictureArea area) {
    presentPageRows(page, colours, pixels, pitch, area, 0, screenHeight);
}
