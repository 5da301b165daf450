/*
 * Finds a program's window on an X server, reads its pixels and properties back, feeds it input
 * and counts its redraws, with one Xlib connection shared by the methods. A caller checks
 * connected() first, then gets a Window from findWindow or findWindowOf and passes it to the rest.
 * The searches poll through waitFor, since a window appears some time after its program starts.
 * Input requests are flushed but not waited for, so a test has to poll for their effect.
 */
#include "x11_session.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

#include <cstdio>
#include <thread>

#include "x11_properties.h"

// A failed open leaves display_ null, which connected() reports; the methods that talk to the
// server need it non-null.
X11Session::X11Session(const char* displayName) { display_ = XOpenDisplay(displayName); }

X11Session::~X11Session() { close(); }

// The pointer is cleared, so the destructor after an explicit close() does not close the
// connection twice.
void X11Session::close() {
    if (display_ != nullptr) XCloseDisplay(display_);
    display_ = nullptr;
}

std::string X11Session::windowTitle(Window window) {
    char* name = nullptr;
    std::string title;
    // Xlib allocates the name, so it is copied and then freed. A window without a name gives an
    // empty title.
    if (XFetchName(display_, window, &name) && name != nullptr) {
        title = name;
        XFree(name);
    }
    return title;
}

namespace {

// Depth first through the window tree, because a window manager may put the program's window
// inside a frame of its own. A processId of 0 accepts a window of any process.
Window searchTree(X11Session& session, Window parent, const std::string& title, long processId) {
    Window root = 0;
    Window parentOut = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(session.display(), parent, &root, &parentOut, &children, &count)) return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && found == 0; ++i) {
        if (session.windowTitle(children[i]) == title &&
            (processId == 0 || session.windowProcess(children[i]) == processId)) {
            // A window that is not viewable yet is passed over, so that the caller's polling goes
            // on until its pixels can be read.
            XWindowAttributes attributes;
            if (XGetWindowAttributes(session.display(), children[i], &attributes) &&
                attributes.map_state == IsViewable) {
                found = children[i];
            }
        }
        if (found == 0) found = searchTree(session, children[i], title, processId);
    }
    if (children != nullptr) XFree(children);
    return found;
}

}  // namespace

Window X11Session::findWindow(const std::string& title, std::chrono::milliseconds timeout) {
    return findWindowOf(0, title, timeout);
}

Window X11Session::findWindowOf(long processId, const std::string& title, std::chrono::milliseconds timeout) {
    Window found = 0;
    waitFor([&] {
        found = searchTree(*this, DefaultRootWindow(display_), title, processId);
        return found != 0;
    }, timeout);
    return found;
}

long X11Session::windowProcess(Window window) {
    const std::vector<unsigned long> items = x11PropertyItems(display_, window, "_NET_WM_PID", XA_CARDINAL, 1);
    // A window that does not name its process gives 0, which no search for a nonzero process id
    // matches.
    return items.size() == 1 ? static_cast<long>(items[0]) : 0;
}

std::vector<Rgb> X11Session::windowIcon(Window window, int& width, int& height) {
    width = height = 0;
    std::vector<Rgb> pixels;
    // The width, the height, then ARGB words.
    const std::vector<unsigned long> words = x11PropertyItems(display_, window, "_NET_WM_ICON", XA_CARDINAL, 1 << 20);
    // The size test comes first, since size() - 2 is unsigned and would wrap for fewer than two
    // words. A 16 x 16 icon needs 2 + 256 = 258 words.
    if (words.size() < 2 || words[0] * words[1] > words.size() - 2) return pixels;
    width = static_cast<int>(words[0]);
    height = static_cast<int>(words[1]);
    for (unsigned long i = 0; i < words[0] * words[1]; ++i) {
        const unsigned long argb = words[2 + i];
        // The casts keep the low 8 bits after each shift and the alpha is dropped: 0xFF102030
        // becomes 0x10, 0x20, 0x30.
        pixels.push_back({static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 8),
                          static_cast<std::uint8_t>(argb)});
    }
    return pixels;
}

void X11Session::geometry(Window window, int& width, int& height, int& rootX, int& rootY) {
    XWindowAttributes attributes;
    XGetWindowAttributes(display_, window, &attributes);
    width = attributes.width;
    height = attributes.height;
    Window child = 0;
    // The attributes give a position relative to the parent, which may be a frame, so the window's
    // own (0, 0) is translated to root coordinates instead.
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &rootX, &rootY, &child);
}

namespace {

// One colour of a pixel as 8 bits, whatever the visual's depth: its top 8
// bits, or its bits repeated to fill 8 where it has fewer (5 bits 11111 read
// 255), as the screen shows it.
std::uint8_t channelOf(unsigned long value, unsigned long mask) {
    // Without a set bit in the mask the search for its lowest one would find no end.
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0) ++shift;
    int bits = 0;
    while (((mask >> (shift + bits)) & 1) != 0) ++bits;
    const unsigned long channel = (value & mask) >> shift;
    if (bits >= 8) return static_cast<std::uint8_t>(channel >> (bits - 8));
    unsigned long widened = 0;
    // Five bits 10000 are written twice, giving 1000010000 (528); the shift by 10 - 8 = 2 below
    // leaves 10000100, which is 132.
    for (int filled = 0; filled < 8; filled += bits) widened = (widened << bits) | channel;
    return static_cast<std::uint8_t>(widened >> (((8 + bits - 1) / bits) * bits - 8));
}

}  // namespace

std::vector<Rgb> X11Session::capture(Window window, int width, int height) {
    return capture(window, 0, 0, width, height);
}

std::vector<Rgb> X11Session::capture(Window window, int x, int y, int width, int height) {
    std::vector<Rgb> pixels;
    // The rectangle must lie inside a viewable window, or the server answers with an error, which
    // Xlib's default handler ends the process on.
    XImage* image = XGetImage(display_, window, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height),
                              AllPlanes, ZPixmap);
    if (image == nullptr) return pixels;
    pixels.reserve(static_cast<std::size_t>(width) * height);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const unsigned long value = XGetPixel(image, column, row);
            pixels.push_back({channelOf(value, image->red_mask), channelOf(value, image->green_mask),
                              channelOf(value, image->blue_mask)});
        }
    }
    XDestroyImage(image);
    return pixels;
}

void X11Session::movePointer(int rootX, int rootY) {
    // The last argument of the XTest calls is a delay; CurrentTime is 0, so the event is made at
    // once.
    XTestFakeMotionEvent(display_, DefaultScreen(display_), rootX, rootY, CurrentTime);
    XFlush(display_);
}

void X11Session::pressKey(unsigned long keysym) {
    // A keycode stands for a key, not a character: XK_A presses the same key as XK_a, and Shift
    // has to be pressed separately. The key stays down until releaseKey.
    XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, keysym), True, CurrentTime);
    XFlush(display_);
}

void X11Session::releaseKey(unsigned long keysym) {
    XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, keysym), False, CurrentTime);
    XFlush(display_);
}

void X11Session::pressButton(unsigned int button) {
    XTestFakeButtonEvent(display_, button, True, CurrentTime);
    XFlush(display_);
}

void X11Session::releaseButton(unsigned int button) {
    XTestFakeButtonEvent(display_, button, False, CurrentTime);
    XFlush(display_);
}

void X11Session::takeFocusAway() {
    XSetInputFocus(display_, PointerRoot, RevertToPointerRoot, CurrentTime);
    // The focus ends at None, where the server discards keyboard input until a new focus is set.
    XSetInputFocus(display_, None, RevertToNone, CurrentTime);
    XFlush(display_);
}

void X11Session::giveFocus(Window window) {
    XSetInputFocus(display_, window, RevertToParent, CurrentTime);
    XFlush(display_);
}

void X11Session::sendCloseRequest(Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the message to the client that created the
    // window, whatever events it selected.
    XSendEvent(display_, window, False, NoEventMask, &event);
    XFlush(display_);
}

long X11Session::refreshesOver(Window window, std::chrono::milliseconds span) {
    return countRefreshes(window, -1, span);
}

long X11Session::refreshesUpTo(Window window, long wanted, std::chrono::milliseconds timeout) {
    return countRefreshes(window, wanted, timeout);
}

long X11Session::countRefreshes(Window window, long wanted, std::chrono::milliseconds span) {
    int eventBase = 0;
    int errorBase = 0;
    if (!XDamageQueryExtension(display_, &eventBase, &errorBase)) return -1;
    // Raw rectangles are reported for each drawing without the damage having to be subtracted in
    // between. The XSync makes sure the server is watching before the span begins.
    const Damage damage = XDamageCreate(display_, window, XDamageReportRawRectangles);
    XSync(display_, False);
    long count = 0;
    Time last = 0;
    const auto end = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < end && (wanted < 0 || count < wanted)) {
        // The queue is drained in one go, so the count may end above `wanted`. Events of other
        // kinds are dropped.
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type != eventBase + XDamageNotify) continue;
            const Time at = reinterpret_cast<XDamageNotifyEvent&>(event).timestamp;
            // Each report is compared with the one before it: reports at 100, 101 and 102 ms are
            // one refresh, and one at 117 starts the second.
            if (count == 0 || at - last > 1) ++count;
            last = at;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    XDamageDestroy(display_, damage);
    XSync(display_, False);
    return count;
}

// The condition is tested before the clock, so it is tried at least once even with a zero timeout,
// and once more after the last sleep.
bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (condition()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}
