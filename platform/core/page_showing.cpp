// The showing of a page by the window's service thread (see page_showing.h).
#include "page_showing.h"

#include "backend_calls.h"

void waitWhilePageIsShown(int page) {
    while (platform.showingPage == page) {
        serviceLock.unlock();
        serviceLock.lock();
    }
}

const std::uint8_t* beginShowingPage() {
    ServiceGuard guard(serviceLock);
    platform.showingPage = platform.shownPage;
    return platform.pages[platform.shownPage];
}

void endShowingPage() {
    ServiceGuard guard(serviceLock);
    platform.showingPage = -1;
}
