/*
 * Runs one child program at a time and keeps what it writes on standard error. Starting first ends
 * any earlier child and replaces its error file, then records the new process id. Polling, waiting
 * and killing all go through one reaping step, which stores the exit status once and marks the
 * child as gone. That mark starts out true, so ending or destroying an object that never started
 * anything does nothing.
 */
#include "game_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>
#include <thread>
#include <vector>

extern char** environ;

namespace {

// The tests' environment, with DISPLAY set to `display`.
std::vector<std::string> environmentWithDisplay(const char* display) {
    std::vector<std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        // The "=" in the prefix keeps variables such as DISPLAY_X; dropping the old entry leaves
        // just one DISPLAY.
        if (std::string_view(*entry).rfind("DISPLAY=", 0) != 0) variables.emplace_back(*entry);
    }
    variables.push_back(std::string("DISPLAY=") + display);
    return variables;
}

// A file of its own for the program's standard error, gone from the folder
// at once: it lasts as long as it is open.
int unlinkedFile() {
    const char* folder = std::getenv("TMPDIR");
    std::string path = std::string(folder != nullptr && *folder != 0 ? folder : "/tmp") + "/megachow-errors-XXXXXX";
    const int file = mkostemp(path.data(), O_CLOEXEC);
    if (file >= 0) unlink(path.c_str());
    return file;
}

}  // namespace

GameProcess::~GameProcess() {
    end();
    if (errorFile_ >= 0) close(errorFile_);
}

bool GameProcess::start(const char* program, const char* display) {
    end();
    if (errorFile_ >= 0) close(errorFile_);
    errorFile_ = unlinkedFile();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (errorFile_ >= 0) posix_spawn_file_actions_adddup2(&actions, errorFile_, 2);
    // Declared outside the branch because `environment` points into these strings, which must live
    // until the spawn.
    std::vector<std::string> variables;
    std::vector<char*> environment;
    if (display != nullptr) {
        variables = environmentWithDisplay(display);
        for (std::string& variable : variables) environment.push_back(variable.data());
        environment.push_back(nullptr);
    }
    char* arguments[] = {const_cast<char*>(program), nullptr};
    const int spawned =
        posix_spawn(&pid_, program, &actions, nullptr, arguments, display != nullptr ? environment.data() : environ);
    posix_spawn_file_actions_destroy(&actions);
    reaped_ = spawned != 0;
    if (reaped_) pid_ = 0;
    return !reaped_;
}

bool GameProcess::reap(int options) {
    // Once reaped, the id may belong to another process, so it is not waited for again.
    if (reaped_) return true;
    int status = 0;
    const pid_t done = waitpid(pid_, &status, options);
    // With WNOHANG, waitpid gives 0 while the child still runs.
    if (done != pid_) return false;
    reaped_ = true;
    status_ = status;
    return true;
}

bool GameProcess::running() { return !reap(WNOHANG); }

std::optional<int> GameProcess::waitForExit(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (running()) {
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // No process was started, so there is no status to report.
    if (pid_ == 0) return std::nullopt;
    // Exit code 3 gives 3; SIGKILL, signal 9, gives 137.
    return WIFEXITED(status_) ? WEXITSTATUS(status_) : 128 + WTERMSIG(status_);
}

void GameProcess::end() {
    if (reaped_) return;
    kill(pid_, SIGKILL);
    reap(0);
}

std::string GameProcess::errors() const {
    std::string text;
    if (errorFile_ < 0) return text;
    char buffer[4096];
    for (off_t at = 0;;) {
        // pread leaves the file offset alone, which the child shares and writes at.
        const ssize_t count = pread(errorFile_, buffer, sizeof buffer, at);
        if (count <= 0) break;
        text.append(buffer, static_cast<std::size_t>(count));
        at += count;
    }
    return text;
}
