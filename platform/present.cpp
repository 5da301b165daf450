// Showing a page through the palette.
#include "palette.h"
#include "platform_state.h"
#include "present.h"

const std::uint8_t* startShowingPage() {
    ServiceGuard guard(serviceLock);
    platform.presentingPage = platform.shownPage;
    return platform.pages[platform.shownPage];
}

void finishShowingPage() {
    ServiceGuard guard(serviceLock);
    platform.presentingPage = -1;
}

void convertPage(const std::uint8_t* page, void* pixels, int pitch) {
    const std::uint32_t* colours = paletteArgb();
    auto* out = static_cast<std::uint8_t*>(pixels);
    for (int y = 0; y < screenHeight; ++y) {
        const std::uint8_t* from = page + y * screenWidth;
        auto* to = reinterpret_cast<std::uint32_t*>(out + static_cast<std::ptrdiff_t>(y) * pitch);
        for (int x = 0; x < screenWidth; ++x) to[x] = colours[from[x]];
    }
}
