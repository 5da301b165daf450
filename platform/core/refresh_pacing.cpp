// The refresh's pacing, as the window's service thread asks after it.
#include "refresh_pacing.h"

#include "backend_calls.h"
#include "platform_state.h"
#include "service_lock.h"

RefreshPacing pacing;

std::uint32_t inputChangeCount() {
    ServiceGuard guard(serviceLock);
    return pacing.changes;
}

InputShown inputShown(std::uint32_t changeCount) {
    ServiceGuard guard(serviceLock);
    // The level screens, the prompt and the game-over screen are drawn on
    // the shown page itself: no flip will come.
    if (platform.workPage == platform.shownPage) return InputShown::noFlipComing;
    const auto ahead = static_cast<std::int32_t>(pacing.flipped - changeCount);
    return ahead >= 0 ? InputShown::flipped : InputShown::notYet;
}
