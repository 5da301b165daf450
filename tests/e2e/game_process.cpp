#include "game_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

bool GameProcess::start(const char* program) {
    end();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    char* arguments[] = {const_cast<char*>(program), nullptr};
    const int spawned = posix_spawn(&pid_, program, &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    reaped_ = spawned != 0;
    if (reaped_) pid_ = 0;
    return !reaped_;
}

bool GameProcess::reap(int options) {
    if (reaped_) return true;
    int status = 0;
    const pid_t done = waitpid(pid_, &status, options);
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
    if (pid_ == 0) return std::nullopt;
    return WIFEXITED(status_) ? WEXITSTATUS(status_) : 128 + WTERMSIG(status_);
}

void GameProcess::end() {
    if (reaped_) return;
    kill(pid_, SIGKILL);
    reap(0);
}
