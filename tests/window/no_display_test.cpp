// The game program started where there is no display at all.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

struct Finished {
    bool exited = false;
    int status = -1;
    std::string errors;
};

// Runs the program with no display in its environment, waiting at most ten seconds.
Finished runWithoutDisplay(const char* program) {
    std::vector<std::string> kept;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        if (variable.rfind("DISPLAY=", 0) != 0 && variable.rfind("WAYLAND_DISPLAY=", 0) != 0) kept.push_back(variable);
    }
    std::vector<char*> environment;
    for (std::string& variable : kept) environment.push_back(variable.data());
    environment.push_back(nullptr);

    int errorPipe[2];
    if (pipe2(errorPipe, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, errorPipe[1], 2);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t child = 0;
    char* arguments[] = {const_cast<char*>(program), nullptr};
    const int spawned = posix_spawn(&child, program, &actions, nullptr, arguments, environment.data());
    posix_spawn_file_actions_destroy(&actions);
    close(errorPipe[1]);
    Finished finished;
    if (spawned != 0) {
        close(errorPipe[0]);
        return finished;
    }

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    char buffer[512];
    pollfd reading{errorPipe[0], POLLIN, 0};
    while (std::chrono::steady_clock::now() < deadline && poll(&reading, 1, 100) >= 0) {
        if (reading.revents == 0) continue;
        const ssize_t count = read(errorPipe[0], buffer, sizeof buffer);
        if (count <= 0) break;
        finished.errors.append(buffer, static_cast<std::size_t>(count));
    }
    close(errorPipe[0]);
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return finished;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    finished.exited = WIFEXITED(status);
    finished.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return finished;
}

TEST(NoDisplay, ProgramSaysWhyAndEndsWithStatusOne) {
    const Finished finished = runWithoutDisplay(MEGACHOW_PROGRAM);
    ASSERT_TRUE(finished.exited) << "the program did not end by itself within ten seconds";
    EXPECT_EQ(finished.status, 1);
    EXPECT_EQ(finished.errors.rfind("cannot open the game window: ", 0), 0u) << finished.errors;
    // One line, with a reason after the colon.
    EXPECT_GT(finished.errors.size(), std::string("cannot open the game window: \n").size());
    EXPECT_EQ(finished.errors.find('\n'), finished.errors.size() - 1) << finished.errors;
}

}  // namespace
