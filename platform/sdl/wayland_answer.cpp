// The Wayland compositor asked whether it answers, before SDL starts: one
// wl_display.sync request on a connection of our own, and any event back.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "display_answer.h"

namespace {

// The compositor's socket, as the Wayland client library finds it.
std::string socketPath() {
    const char* name = std::getenv("WAYLAND_DISPLAY");
    if (name == nullptr || *name == 0) name = "wayland-0";
    if (name[0] == '/') return name;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || *runtime == 0) return "";
    return std::string(runtime) + "/" + name;
}

// The compositor's first event: to object 1 (wl_display: an error or the
// callback's deletion) or 2 (the callback's done), in a message of at least
// its 8-byte header and a whole number of 32-bit words; the host's byte order.
bool speaksWayland(const unsigned char* answer, std::size_t size) {
    std::uint32_t words[2] = {};
    std::memcpy(words, answer, std::min(size, sizeof words));
    if (size >= 4 && words[0] != 1 && words[0] != 2) return false;
    const std::uint32_t length = words[1] >> 16;
    return size < 8 || (length >= 8 && length % 4 == 0);
}

}  // namespace

DisplayAnswer checkWaylandDisplay() {
    const std::string path = socketPath();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof address.sun_path) return DisplayAnswer::absent;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    int connection = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (connection >= 0 && connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(connection);
        connection = -1;
    }
    // wl_display (object 1) request 0, sync, 12 bytes, a new callback object 2.
    const std::uint32_t sync[3] = {1, (12u << 16) | 0u, 2};
    return answerTo(connection, sync, sizeof sync, speaksWayland);
}
