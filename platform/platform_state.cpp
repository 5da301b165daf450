// The platform record and its starting values.
#include "platform_state.h"

#include <sys/mman.h>

#include <cstring>


PlatformState platform;

namespace {

// The pages as one huge page where the system offers them, asked for before
// anything touches the record. Its 600 KB of pixels then lie in one physically
// whole block, which the caches hold evenly: on small pages a frame's clear
// and drawing sometimes ran a third slower, as scattered pages crowded some
// cache sets. Where huge pages are not offered the record stays on small ones.
[[maybe_unused]] const bool pagesOnHugePage = madvise(&platform, sizeof platform, MADV_HUGEPAGE) == 0;

}  // namespace

void resetPageState() {
    std::memset(platform.pages, 0, sizeof platform.pages);
    platform.workPage = 0;
    platform.shownPage = 0;
    platform.presentingPage = -1;
    platform.textRow = 1;
    platform.textColumn = 1;
    platform.textColour = 15;
}
