// The X server asked whether it answers, and which of its visuals shows the
// palette true, before SDL starts.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <netdb.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <bitset>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "display_answer.h"

namespace {

// A connection to the X server that DISPLAY names, as the X library makes
// it: ":N" and "unix:N" through the local socket (Linux's abstract one
// first), "host:N" through TCP port 6000 + N; -1 when none can be made.
int connectToDisplay(const std::string& name) {
    const std::size_t colon = name.rfind(':');
    if (colon == std::string::npos) return -1;
    const std::string host = name.substr(0, colon);
    const int number = std::atoi(name.c_str() + colon + 1);
    if (host.empty() || host == "unix") {
        const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
        for (const bool abstract : {true, false}) {
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            const std::size_t offset = abstract ? 1 : 0;  // an abstract name starts with a zero byte
            std::memcpy(address.sun_path + offset, path.c_str(), path.size());
            const socklen_t length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size() + (abstract ? 0 : 1));
            const int connection = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (connection >= 0 && connect(connection, reinterpret_cast<const sockaddr*>(&address), length) == 0) {
                return connection;
            }
            if (connection >= 0) close(connection);
        }
        return -1;
    }
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(6000 + number).c_str(), &hints, &found) != 0) return -1;
    int connection = -1;
    for (addrinfo* a = found; a != nullptr && connection < 0; a = a->ai_next) {
        connection = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (connection >= 0 && connect(connection, a->ai_addr, a->ai_addrlen) != 0) {
            close(connection);
            connection = -1;
        }
    }
    freeaddrinfo(found);
    return connection;
}

// The opening of the X protocol, version 11.0, least significant byte
// first, with no authorisation: a server that wants one still answers, with
// a refusal, and that is answer enough.
constexpr unsigned char connectionSetup[12] = {'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// The server's answer to it: refused (0) or accepted (1), each naming
// protocol version 11 in bytes 2 and 3, or asking for more (2).
bool speaksX11(const unsigned char* answer, std::size_t size) {
    if (answer[0] > 2) return false;
    return answer[0] == 2 || size < 4 || (answer[2] == 11 && answer[3] == 0);
}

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
    const char* name = std::getenv("DISPLAY");
    X11Screen screen;
    const auto asked = std::chrono::steady_clock::now();
    screen.answer = answerTo(connectToDisplay(name ? name : ""), connectionSetup, sizeof connectionSetup, speaksX11);
    if (screen.answer != DisplayAnswer::answered) return screen;
    watchTheOpening("DISPLAY", asked);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return {DisplayAnswer::absent, 0, ""};
    screen = lookAtScreen(display);
    XCloseDisplay(display);
    return screen;
}
