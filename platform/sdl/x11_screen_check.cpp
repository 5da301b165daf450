// The X server asked whether it answers, and which of its visuals shows the
// palette true, before SDL starts.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <bitset>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>

#include "display_answer.h"

namespace {

// Shared with the thread that connects, which may outlive the wait for it.
struct Connecting {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    X11Screen screen;
};

int bitCount(unsigned long mask) { return static_cast<int>(std::bitset<64>(mask).count()); }

bool showsThePalette(const XVisualInfo& visual) {
    return visual.c_class == TrueColor && bitCount(visual.red_mask) >= 5 && bitCount(visual.green_mask) >= 5 &&
           bitCount(visual.blue_mask) >= 5;
}

X11Screen lookAtScreen(Display* display) {
    X11Screen screen;
    screen.answer = DisplayAnswer::answered;
    const int number = DefaultScreen(display);
    const int depth = DefaultDepth(display, number);
    XVisualInfo wanted{};
    wanted.screen = number;
    wanted.depth = depth;
    int count = 0;
    XVisualInfo* visuals = XGetVisualInfo(display, VisualScreenMask | VisualDepthMask, &wanted, &count);
    const VisualID defaultVisual = XVisualIDFromVisual(DefaultVisual(display, number));
    for (int i = 0; i < count; ++i) {
        if (!showsThePalette(visuals[i])) continue;
        // SDL itself would take a DirectColor visual first, whose colour map
        // a window manager installs with its colours off.
        if (screen.visual == 0 || visuals[i].visualid == defaultVisual) screen.visual = visuals[i].visualid;
    }
    if (visuals) XFree(visuals);
    if (screen.visual == 0) {
        char line[160];
        std::snprintf(line, sizeof line,
                      "the X screen of DISPLAY %s is of depth %d and has no TrueColor visual of 5 bits or more a colour",
                      DisplayString(display), depth);
        screen.refusal = line;
    }
    return screen;
}

}  // namespace

X11Screen checkX11Screen() {
    auto connecting = std::make_shared<Connecting>();
    // Let go of if the server never answers: it is left waiting on the
    // connection, and the program ends without a window.
    std::thread([connecting] {
        X11Screen screen;
        if (Display* display = XOpenDisplay(nullptr)) {
            screen = lookAtScreen(display);
            XCloseDisplay(display);
        }
        std::lock_guard<std::mutex> lock(connecting->mutex);
        connecting->screen = screen;
        connecting->finished = true;
        connecting->done.notify_one();
    }).detach();
    std::unique_lock<std::mutex> lock(connecting->mutex);
    if (!connecting->done.wait_for(lock, displayPatience, [&] { return connecting->finished; })) {
        return {DisplayAnswer::silent, 0, ""};
    }
    return connecting->screen;
}
