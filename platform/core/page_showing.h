// How drawing and the window's showing of a page keep off each other.
//
// The window's service thread shows the shown page about a hundred times a
// second, and converting it takes longer than anything else done under the
// lock. So it does not hold the lock while it reads the pixels: it marks the
// page as being shown (beginShowingPage), reads it unlocked, and unmarks it.
// The game in turn draws on the page not shown without the lock, as the
// service thread never reads that page, and takes the lock, waiting until
// no showing is under way, only when the page it draws on is also the shown
// page (a level screen). A flip that makes the page being shown the work
// page waits in setPages until that showing has ended, so the rule "the
// service thread never reads the page being drawn on unlocked" holds at all
// times.
#pragma once

#ifndef MEGACHOW_SHARED_PLATFORM
#error "the showing protocol is the shared code's own: a back end uses backend_calls.h"
#endif

#include "platform_state.h"
#include "service_lock.h"

// Called by showShownPage on the service thread, without the lock: marks the
// shown page as being shown and gives its 640 x 480 palette indices, which
// stay unchanged until endShowingPage: the game draws on it and flips onto
// it only once the showing has ended.
const std::uint8_t* beginShowingPage();
void endShowingPage();

// With the lock held: lets go of it and takes it again until the page is not
// being shown. Called by setPages and DrawGuard on the game thread.
void waitWhilePageIsShown(int page);

// Held by every drawing call for as long as it writes pixels: takes the lock,
// out of any showing, only when the work page is also the shown page.
class DrawGuard {
public:
    DrawGuard() : locked_(isNeeded()) {
        if (locked_) {
            serviceLock.lock();
            waitWhilePageIsShown(platform.workPage);
        }
    }
    ~DrawGuard() {
        if (locked_) serviceLock.unlock();
    }
    DrawGuard(const DrawGuard&) = delete;
    DrawGuard& operator=(const DrawGuard&) = delete;

    // Read without the lock: only the game thread, the caller, changes the pages.
    static bool isNeeded() { return platform.workPage == platform.shownPage; }

private:
    bool locked_;
};
