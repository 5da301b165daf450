// The game program started where there is no display at all, and where the
// display takes the connection but never answers.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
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

// Runs the program with no display in its environment but those `displays`
// name, waiting at most fifteen seconds.
Finished runWithoutDisplay(const char* program, const std::vector<std::string>& displays = {}) {
    std::vector<std::string> kept = displays;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        if (variable.rfind("DISPLAY=", 0) != 0 && variable.rfind("WAYLAND_DISPLAY=", 0) != 0 &&
            variable.rfind("SDL_VIDEODRIVER=", 0) != 0) {
            kept.push_back(variable);
        }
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

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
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
    ASSERT_TRUE(finished.exited) << "the program did not end by itself within fifteen seconds";
    EXPECT_EQ(finished.status, 1);
    EXPECT_EQ(finished.errors.rfind("cannot open the game window: ", 0), 0u) << finished.errors;
    // One line, with a reason after the colon.
    EXPECT_GT(finished.errors.size(), std::string("cannot open the game window: \n").size());
    EXPECT_EQ(finished.errors.find('\n'), finished.errors.size() - 1) << finished.errors;
}

// A Unix socket that takes connections and never says a word, as a hung
// display server does; removed with the listener.
class SilentSocket {
public:
    explicit SilentSocket(std::string path) : path_(std::move(path)) {
        listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path_.c_str());
        listening_ = listener_ >= 0 && bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                     listen(listener_, 4) == 0;
    }
    ~SilentSocket() {
        if (listener_ >= 0) close(listener_);
        if (listening_) unlink(path_.c_str());
    }
    SilentSocket(const SilentSocket&) = delete;
    SilentSocket& operator=(const SilentSocket&) = delete;
    bool listening() const { return listening_; }

private:
    std::string path_;
    int listener_ = -1;
    bool listening_ = false;
};

// An X display number with neither a server's socket nor its lock file.
int freeDisplayNumber() {
    for (int number = 300; number < 400; ++number) {
        const std::string socketPath = "/tmp/.X11-unix/X" + std::to_string(number);
        const std::string lockPath = "/tmp/.X" + std::to_string(number) + "-lock";
        if (access(socketPath.c_str(), F_OK) != 0 && access(lockPath.c_str(), F_OK) != 0) return number;
    }
    return -1;
}

struct SilentCase {
    const char* system;  // the display system whose server is silent
};

// Each display system's server that takes the connection and never answers:
// the game ends with status 1 and a line that names the display, after its
// five seconds of patience, instead of waiting for ever.
TEST(SilentDisplay, ProgramSaysWhichDisplayDoesNotAnswerAndEndsWithStatusOne) {
    mkdir("/tmp/.X11-unix", 01777);
    const int number = freeDisplayNumber();
    ASSERT_GE(number, 0) << "no free X display number";
    char runtime[] = "/tmp/megachow-silent-XXXXXX";
    ASSERT_NE(mkdtemp(runtime), nullptr);
    const std::string x11Name = ":" + std::to_string(number);
    const std::string waylandName = std::string(runtime) + "/wayland-silent";
    const SilentCase cases[] = {{"x11"}, {"wayland"}};
    for (const SilentCase& c : cases) {
        SCOPED_TRACE(c.system);
        const bool x11 = std::string(c.system) == "x11";
        const SilentSocket silent(x11 ? "/tmp/.X11-unix/X" + std::to_string(number) : waylandName);
        ASSERT_TRUE(silent.listening());
        const std::string name = x11 ? x11Name : waylandName;
        const Finished finished =
            runWithoutDisplay(MEGACHOW_PROGRAM, {(x11 ? "DISPLAY=" : "WAYLAND_DISPLAY=") + name});
        ASSERT_TRUE(finished.exited) << "the program did not end by itself within fifteen seconds";
        EXPECT_EQ(finished.status, 1);
        EXPECT_EQ(finished.errors, "cannot open the game window: the display " + name + " (" +
                                       (x11 ? "DISPLAY" : "WAYLAND_DISPLAY") + ") does not answer within 5 seconds\n");
    }
    rmdir(runtime);
}

}  // namespace
