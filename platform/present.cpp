// Showing a page through the palette.
#include <cstring>

#include "palette.h"
#include "platform_state.h"
#include "present.h"

void copyShownPage(std::uint8_t* copy) {
    ServiceGuard guard(serviceLock);
    std::memcpy(copy, platform.pages[platform.shownPage], pageBytes);
}

void convertPage(const std::uint8_t* copy, void* pixels, int pitch) {
    const std::uint32_t* colours = paletteArgb();
    auto* out = static_cast<std::uint8_t*>(pixels);
    for (int y = 0; y < screenHeight; ++y) {
        const std::uint8_t* from = copy + y * screenWidth;
        auto* to = reinterpret_cast<std::uint32_t*>(out + static_cast<std::ptrdiff_t>(y) * pitch);
        for (int x = 0; x < screenWidth; ++x) to[x] = colours[from[x]];
    }
}
