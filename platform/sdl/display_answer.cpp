// Whether a display server answers one request, within a time limit, and
// the watch over the rest of the window's opening.
#include "display_answer.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "backend.h"

namespace {

// What came back: an answer of the protocol or another, or a connection
// that the server has closed, as a reading of it shows.
DisplayAnswer whatCame(int connection, ProtocolCheck speaks) {
    unsigned char first[answerBytesJudged] = {};
    // MSG_PEEK leaves the bytes in the socket, and MSG_DONTWAIT keeps the read from blocking past
    // the time limit if poll woke with nothing to read.
    const ssize_t size = recv(connection, first, sizeof first, MSG_PEEK | MSG_DONTWAIT);
    if (size > 0) {
        return speaks(first, static_cast<std::size_t>(size)) ? DisplayAnswer::answered : DisplayAnswer::foreign;
    }
    // Zero bytes is an orderly close, tested first because errno means something only after a
    // failed recv.
    if (size == 0 || errno == ECONNRESET || errno == EPIPE) return DisplayAnswer::closed;
    return DisplayAnswer::absent;
}

// Shared by the service thread, which sets and ends the watch, and the thread in keepWatch; the
// mutex guards watching, deadline and line.
struct OpeningWatch {
    std::mutex mutex;
    std::condition_variable changed;
    std::thread thread;
    bool watching = false;
    std::chrono::steady_clock::time_point deadline;
    std::string line;  // the failure line, written if the deadline passes
};

OpeningWatch watch;

void keepWatch() {
    std::unique_lock<std::mutex> lock(watch.mutex);
    while (watch.watching) {
        // The deadline is compared again because watchTheOpening may have moved it during the
        // wait: a wait set for second 15 that wakes to a deadline of 18 goes round again. Waking
        // early also just loops.
        if (watch.changed.wait_until(lock, watch.deadline) == std::cv_status::timeout && watch.watching &&
            std::chrono::steady_clock::now() >= watch.deadline) {
            // The lock is still held, so endTheWatch cannot call the watch off between the test
            // and the exit.
            if (write(STDERR_FILENO, watch.line.data(), watch.line.size()) < 0) {
                // Nowhere left to say it; the status still does.
            }
            _exit(1);
        }
    }
}

}  // namespace

DisplayAnswer answerTo(int connection, const void* request, std::size_t size, ProtocolCheck speaks) {
    if (connection < 0) return DisplayAnswer::absent;
    DisplayAnswer answer = DisplayAnswer::absent;
    // MSG_NOSIGNAL turns a write to a closed connection into EPIPE, reported below as closed,
    // instead of a SIGPIPE.
    if (send(connection, request, size, MSG_NOSIGNAL) == static_cast<ssize_t>(size)) {
        pollfd reading{connection, POLLIN, 0};
        const int waited = static_cast<int>(std::chrono::milliseconds(displayPatience).count());
        const int ready = poll(&reading, 1, waited);
        // A hang-up or socket error also makes poll return above 0, and whatCame then tells a
        // close from an answer.
        answer = ready > 0 ? whatCame(connection, speaks) : ready == 0 ? DisplayAnswer::silent : DisplayAnswer::absent;
    } else if (errno == EPIPE || errno == ECONNRESET) {
        answer = DisplayAnswer::closed;
    }
    close(connection);
    return answer;
}

std::string unansweredDisplay(DisplayAnswer answer, const char* variable, const char* system) {
    // A long display name is cut to fit, as snprintf never writes past the 200 bytes.
    char line[200];
    const char* name = std::getenv(variable);
    if (answer == DisplayAnswer::foreign) {
        std::snprintf(line, sizeof line, "the display %s (%s) answers, but not as %s does", name, variable, system);
    } else if (answer == DisplayAnswer::closed) {
        std::snprintf(line, sizeof line, "the display %s (%s) closes the connection without answering", name,
                      variable);
    } else {
        std::snprintf(line, sizeof line, "the display %s (%s) does not answer within %d seconds", name, variable,
                      static_cast<int>(displayPatience.count()));
    }
    return line;
}

void watchTheOpening(const char* variable, std::chrono::steady_clock::time_point asked) {
    std::lock_guard<std::mutex> lock(watch.mutex);
    watch.line = std::string(windowFailureText) + unansweredDisplay(DisplayAnswer::silent, variable) + "\n";
    // Counted from the request, not from now: a display that took 2 of the 5 seconds to answer
    // leaves 3 for the rest.
    watch.deadline = asked + displayPatience;
    watch.watching = true;
    if (!watch.thread.joinable()) watch.thread = std::thread(keepWatch);
    watch.changed.notify_one();
}

// Does nothing when no watch was started. The lock must be released before the join, since
// keepWatch needs it to wake and see watching false.
void endTheWatch() {
    {
        std::lock_guard<std::mutex> lock(watch.mutex);
        watch.watching = false;
    }
    watch.changed.notify_one();
    if (watch.thread.joinable()) watch.thread.join();
}
