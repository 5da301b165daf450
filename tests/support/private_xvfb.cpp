/*
 * Runs Xvfb as a child process and learns its display number through a pipe. start gives the child
 * the pipe's write end as descriptor 3, then reads until a line end arrives, the pipe closes or
 * time runs out. A pid_ of 0 means there is no child; end relies on this, so it can be called at
 * any time and also cleans up after a failed start.
 */
#include "private_xvfb.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

extern char** environ;

namespace {

// The descriptor the server writes its display number on, once it is ready.
constexpr int displayDescriptor = 3;

// Waits at most `timeout` for the process to end; true when it has, and is reaped.
bool reapedWithin(pid_t pid, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        int status = 0;
        // waitpid gives 0 while the child still runs. An error, such as a child already reaped,
        // also counts as ended.
        if (waitpid(pid, &status, WNOHANG) != 0) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace

bool PrivateXvfb::start(int width, int height, int depth, std::chrono::milliseconds timeout) {
    end();
    failure_.clear();
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0) {
        failure_ = "no pipe for the display number";
        return false;
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(depth);
    const std::string descriptor = std::to_string(displayDescriptor);
    const char* arguments[] = {"Xvfb", "-displayfd", descriptor.c_str(), "-screen", "0", screen.c_str(),
                               "-nolisten", "tcp", "-noreset", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int quiet : {0, 1, 2}) posix_spawn_file_actions_addopen(&actions, quiet, "/dev/null", O_RDWR, 0);
    // The copy on descriptor 3 does not inherit close-on-exec, so it alone stays open in the
    // server while the original pipe ends close.
    posix_spawn_file_actions_adddup2(&actions, ready[1], displayDescriptor);
    const int spawned =
        posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char* const*>(arguments), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While this process held a write end, the read below would not see the pipe end if the server
    // died.
    close(ready[1]);
    if (spawned != 0) {
        close(ready[0]);
        // After a failed spawn the value of pid_ is unspecified; 0 keeps end() from signalling
        // some other process.
        pid_ = 0;
        failure_ = "cannot start Xvfb (is it installed?)";
        return false;
    }

    // The server writes its number and a line end when it is ready; the pipe
    // ends without them if the server does.
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    pollfd reading{ready[0], POLLIN, 0};
    while (number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        // Waiting in slices of 50 ms lets the loop check the deadline even when nothing arrives.
        if (poll(&reading, 1, 50) <= 0) continue;
        char buffer[16];
        const ssize_t count = read(ready[0], buffer, sizeof buffer);
        if (count <= 0) break;
        number.append(buffer, static_cast<std::size_t>(count));
    }
    close(ready[0]);
    if (number.find('\n') == std::string::npos) {
        failure_ = "Xvfb gave no display number within " + std::to_string(timeout.count()) + " ms";
        // failure_ outlasts this call, since end() clears only the process and the name.
        end();
        return false;
    }
    // "57" and a line end become ":57".
    name_ = ":" + number.substr(0, number.find('\n'));
    return true;
}

void PrivateXvfb::end() {
    // Needed beyond saving work: kill with pid 0 would signal this process's whole group.
    if (pid_ == 0) return;
    kill(pid_, SIGTERM);
    if (!reapedWithin(pid_, std::chrono::seconds(5))) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    pid_ = 0;
    name_.clear();
}
