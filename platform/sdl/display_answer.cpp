// Whether a display server answers one request, within a time limit.
#include "display_answer.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

// Sends the request, then polls once for a reply whose bytes it never reads; past the negative
// check, every path closes the connection.
DisplayAnswer answerTo(int connection, const void* request, std::size_t size) {
    if (connection < 0) return DisplayAnswer::absent;
    DisplayAnswer answer = DisplayAnswer::absent;
    // With MSG_NOSIGNAL a closed peer gives an error, not a fatal SIGPIPE; that or a short send
    // stays absent.
    if (send(connection, request, size, MSG_NOSIGNAL) == static_cast<ssize_t>(size)) {
        pollfd reading{connection, POLLIN, 0};
        // poll counts in milliseconds: 5 s becomes 5000.
        const int waited = static_cast<int>(std::chrono::milliseconds(displayPatience).count());
        const int ready = poll(&reading, 1, waited);
        answer = ready > 0 ? DisplayAnswer::answered : ready == 0 ? DisplayAnswer::silent : DisplayAnswer::absent;
    }
    close(connection);
    return answer;
}
