// The platform record and its starting values.
#include "platform_state.h"

#include <cstring>

#include "backend.h"

PlatformState platform;

namespace {

// The back end is offered the record before anything touches it, to keep it
// in one physically whole block where its system can (one huge page): its
// 600 KB of pixels are then held evenly by the caches, where on small pages
// a frame's clear and drawing sometimes ran a third slower, as scattered
// pages crowded some cache sets.
[[maybe_unused]] const bool recordPlaced = (backendPlaceRecord(&platform, sizeof platform), true);

}  // namespace

void resetPageState() {
    std::memset(platform.pages, 0, sizeof platform.pages);
    platform.workPage = 0;
    platform.shownPage = 0;
    platform.showingPage = -1;
    platform.textRow = 1;
    platform.textColumn = 1;
    platform.textColour = 15;
}
