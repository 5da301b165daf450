// The game program started where there is no display at all, and where the
// display takes the connection but never answers, closes it at once, or
// answers once and then falls silent.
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
#include <memory>
#include <optional>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

struct Finished {
    bool exited = false;
    int status = -1;
    std::string errors;
    std::chrono::milliseconds took{0};  // from the start to the end of standard error
};

// Runs the program with no display in its environment but those `displays`
// name, waiting at most fifteen seconds; with `shellLine`, the shell runs
// that line instead, the program's path as its $0 (to set a limit, then
// exec "$0": a checkout's path may hold a space).
Finished runWithoutDisplay(const char* program, const std::vector<std::string>& displays = {},
                           const char* shellLine = nullptr) {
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
    char shell[] = "/bin/sh";
    char command[] = "-c";
    char* arguments[] = {const_cast<char*>(program), nullptr};
    char* shellArguments[] = {shell, command, const_cast<char*>(shellLine), const_cast<char*>(program), nullptr};
    const int spawned = shellLine != nullptr
                            ? posix_spawn(&child, shell, &actions, nullptr, shellArguments, environment.data())
                            : posix_spawn(&child, program, &actions, nullptr, arguments, environment.data());
    posix_spawn_file_actions_destroy(&actions);
    close(errorPipe[1]);
    Finished finished;
    if (spawned != 0) {
        close(errorPipe[0]);
        return finished;
    }

    const auto begun = std::chrono::steady_clock::now();
    const auto deadline = begun + std::chrono::seconds(15);
    char buffer[512];
    pollfd reading{errorPipe[0], POLLIN, 0};
    while (std::chrono::steady_clock::now() < deadline && poll(&reading, 1, 100) >= 0) {
        if (reading.revents == 0) continue;
        const ssize_t count = read(errorPipe[0], buffer, sizeof buffer);
        if (count <= 0) break;
        finished.errors.append(buffer, static_cast<std::size_t>(count));
    }
    finished.took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begun);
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

// How a display server of the tests' own meets each connection.
enum class Manner {
    silent,         // takes it and never says a word, as a hung server does
    closesAtOnce,   // takes it and closes it
    answersOnce,    // answers the first request on it, then falls silent
};

// A Unix socket that meets its connections in one manner, served by a thread
// of its own; removed with it.
class FakeDisplay {
public:
    FakeDisplay(std::string path, Manner manner, std::vector<unsigned char> answer)
        : path_(std::move(path)), manner_(manner), answer_(std::move(answer)) {
        listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path_.c_str());
        listening_ = listener_ >= 0 && bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                     listen(listener_, 4) == 0 && pipe2(stop_, O_CLOEXEC) == 0;
        if (listening_) thread_ = std::thread([this] { serve(); });
    }
    ~FakeDisplay() {
        if (thread_.joinable()) {
            if (write(stop_[1], "", 1) != 1) std::perror("stopping the fake display");
            thread_.join();
        }
        for (const int fd : {listener_, stop_[0], stop_[1]}) {
            if (fd >= 0) close(fd);
        }
        if (listening_) unlink(path_.c_str());
    }
    FakeDisplay(const FakeDisplay&) = delete;
    FakeDisplay& operator=(const FakeDisplay&) = delete;
    bool listening() const { return listening_; }

private:
    void serve() {
        std::vector<pollfd> watched{{stop_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
        std::vector<bool> answered(2, true);
        while (poll(watched.data(), watched.size(), -1) >= 0 && watched[0].revents == 0) {
            if (watched[1].revents != 0) {
                const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
                if (connection >= 0 && manner_ == Manner::closesAtOnce) {
                    close(connection);
                } else if (connection >= 0) {
                    watched.push_back({connection, POLLIN, 0});
                    answered.push_back(manner_ != Manner::answersOnce);
                }
            }
            for (std::size_t i = 2; i < watched.size(); ++i) {
                if (watched[i].revents == 0) continue;
                char request[4096];
                if (read(watched[i].fd, request, sizeof request) <= 0) {
                    watched[i].events = 0;  // the client has gone: its end is kept until the end
                } else if (!answered[i]) {
                    answered[i] = write(watched[i].fd, answer_.data(), answer_.size()) > 0;
                }
            }
        }
        for (std::size_t i = 2; i < watched.size(); ++i) close(watched[i].fd);
    }

    std::string path_;
    Manner manner_;
    std::vector<unsigned char> answer_;
    int listener_ = -1;
    int stop_[2] = {-1, -1};
    bool listening_ = false;
    std::thread thread_;
};

// A fake X server on a display number with neither a server's socket nor
// its lock file, and whose socket it could make (another test run may take
// one in between); null when none can be had.
std::unique_ptr<FakeDisplay> fakeX11Display(Manner manner, const std::vector<unsigned char>& answer,
                                            std::string& name) {
    for (int number = 300; number < 400; ++number) {
        const std::string socketPath = "/tmp/.X11-unix/X" + std::to_string(number);
        const std::string lockPath = "/tmp/.X" + std::to_string(number) + "-lock";
        if (access(socketPath.c_str(), F_OK) == 0 || access(lockPath.c_str(), F_OK) == 0) continue;
        auto fake = std::make_unique<FakeDisplay>(socketPath, manner, answer);
        if (!fake->listening()) continue;
        name = ":" + std::to_string(number);
        return fake;
    }
    return nullptr;
}

// Where the fake servers listen: X's socket in /tmp/.X11-unix, as X clients
// look for it, and Wayland's in a folder of its own, removed at the end.
struct FakeSockets {
    explicit FakeSockets(const std::string& what) {
        mkdir("/tmp/.X11-unix", 01777);
        std::string pattern = "/tmp/megachow-" + what + "-XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr) folder = pattern;
        waylandName = folder + "/wayland-" + what;
    }
    ~FakeSockets() {
        if (!folder.empty()) rmdir(folder.c_str());
    }
    std::string folder;  // empty when it could not be made
    std::string waylandName;
};

// The program started with only X's or Wayland's variable set, naming a fake
// server that meets it in `manner` with `answer`: how it ended, and in `name`
// the display it was given; nothing when no socket could be had.
std::optional<Finished> runAtFakeDisplay(bool x11, Manner manner, const std::vector<unsigned char>& answer,
                                         const FakeSockets& sockets, std::string& name) {
    name = sockets.waylandName;
    const std::unique_ptr<FakeDisplay> fake = x11 ? fakeX11Display(manner, answer, name)
                                                  : std::make_unique<FakeDisplay>(name, manner, answer);
    if (fake == nullptr || !fake->listening()) return std::nullopt;
    return runWithoutDisplay(MEGACHOW_PROGRAM, {(x11 ? "DISPLAY=" : "WAYLAND_DISPLAY=") + name});
}

// The first answer of each system's server: for X the opening of a reply
// to the connection setup, which promises 400 bytes more; for Wayland the
// compositor's word that object 2 is gone (wl_display.delete_id), least
// significant byte first.
const std::vector<unsigned char> x11FirstAnswer = {1, 0, 11, 0, 0, 0, 100, 0};
const std::vector<unsigned char> waylandFirstAnswer = {1, 0, 0, 0, 1, 0, 12, 0, 2, 0, 0, 0};

struct UnansweredCase {
    const char* system;  // the display system whose server does not answer
    Manner manner;
    const char* line;    // what the failure line says after the display's name
};

// Each display system's server that takes the connection and then never
// answers, closes it, or answers the first request and falls silent: the
// game ends with status 1 and a line that names the display, once its five
// seconds of patience are over or the server has closed the connection,
// instead of waiting for ever or crashing.
TEST(UnansweredDisplay, ProgramSaysWhichDisplayDoesNotAnswerAndEndsWithStatusOne) {
    const FakeSockets sockets("silent");
    ASSERT_FALSE(sockets.folder.empty()) << "no folder for the fake Wayland socket";
    const std::string silentLine = "does not answer within 5 seconds";
    const std::string closedLine = "closes the connection without answering";
    const UnansweredCase cases[] = {
        {"x11", Manner::silent, silentLine.c_str()},      {"wayland", Manner::silent, silentLine.c_str()},
        {"x11", Manner::closesAtOnce, closedLine.c_str()}, {"wayland", Manner::closesAtOnce, closedLine.c_str()},
        {"x11", Manner::answersOnce, silentLine.c_str()}, {"wayland", Manner::answersOnce, silentLine.c_str()},
    };
    for (const UnansweredCase& c : cases) {
        const bool x11 = std::string(c.system) == "x11";
        SCOPED_TRACE(std::string(c.system) + ", manner " + std::to_string(static_cast<int>(c.manner)));
        std::string name;
        const std::optional<Finished> run =
            runAtFakeDisplay(x11, c.manner, x11 ? x11FirstAnswer : waylandFirstAnswer, sockets, name);
        ASSERT_TRUE(run.has_value()) << "no socket for the fake display";
        const Finished& finished = *run;
        ASSERT_TRUE(finished.exited) << "the program did not end by itself within fifteen seconds";
        EXPECT_EQ(finished.status, 1);
        EXPECT_EQ(finished.errors, "cannot open the game window: the display " + name + " (" +
                                       (x11 ? "DISPLAY" : "WAYLAND_DISPLAY") + ") " + c.line + "\n");
        // A silent server is given the whole of the patience the line names;
        // how soon after it the line comes is the machine's speed, not a rule.
        if (c.line == silentLine.c_str()) {
            EXPECT_GE(finished.took, std::chrono::seconds(5)) << "gave up after " << finished.took.count() << " ms";
        }
    }
}

// An address space too small for the window (ulimit -v, in KiB: from the
// least the loader maps up to where SDL's and the X library's allocations
// begin to fail) ends the game with status 1 and a line that says so, not
// with a crash, an abort or a lost display.
TEST(TooLittleMemory, ProgramSaysSoAndEndsWithStatusOne) {
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "a sanitizer's shadow memory needs more address space than these limits leave the loader";
#endif
    const char* display = std::getenv("DISPLAY");
    ASSERT_TRUE(display != nullptr && *display != 0) << "no X server for the test";
    for (const int kib : {30000, 40000, 44000, 45000, 46000, 47000, 50000}) {
        SCOPED_TRACE("ulimit -v " + std::to_string(kib));
        const std::string line = "ulimit -v " + std::to_string(kib) + " && exec \"$0\"";
        const Finished finished = runWithoutDisplay(MEGACHOW_PROGRAM, {std::string("DISPLAY=") + display}, line.c_str());
        ASSERT_TRUE(finished.exited) << "the program did not end by itself within fifteen seconds";
        EXPECT_EQ(finished.status, 1);
        EXPECT_EQ(finished.errors, "cannot open the game window: not enough memory: the address space is limited to " +
                                       std::to_string(kib / 1024) + " MiB (ulimit -v); the window needs 64 MiB\n");
    }
}

struct ForeignCase {
    const char* what;
    const char* system;  // the display system whose server should be there
    std::vector<unsigned char> answer;
};

// A display whose answer is not its protocol's (another program on its
// socket, a web server's refusal, a server of another version) is named as
// such, at once, with status 1: not as one that does not answer.
TEST(UnansweredDisplay, ProgramSaysWhenADisplayAnswersInAnotherProtocol) {
    const FakeSockets sockets("foreign");
    ASSERT_FALSE(sockets.folder.empty()) << "no folder for the fake Wayland socket";
    const std::string web = "HTTP/1.1 400 Bad Request\r\n\r\n";
    const std::vector<unsigned char> webAnswer(web.begin(), web.end());
    const ForeignCase cases[] = {
        {"a web server on the X socket", "x11", webAnswer},
        {"an X server of protocol version 10", "x11", {1, 0, 10, 0, 0, 0, 100, 0}},
        {"a web server on the Wayland socket", "wayland", webAnswer},
        {"an answer to an object never made", "wayland", {9, 0, 0, 0, 1, 0, 12, 0, 2, 0, 0, 0}},
    };
    for (const ForeignCase& c : cases) {
        SCOPED_TRACE(c.what);
        const bool x11 = std::string(c.system) == "x11";
        std::string name;
        const std::optional<Finished> run = runAtFakeDisplay(x11, Manner::answersOnce, c.answer, sockets, name);
        ASSERT_TRUE(run.has_value()) << "no socket for the fake display";
        const Finished& finished = *run;
        ASSERT_TRUE(finished.exited) << "the program did not end by itself within fifteen seconds";
        EXPECT_EQ(finished.status, 1);
        EXPECT_EQ(finished.errors, "cannot open the game window: the display " + name + " (" +
                                       (x11 ? "DISPLAY" : "WAYLAND_DISPLAY") + ") answers, but not as " +
                                       (x11 ? "an X server" : "a Wayland compositor") + " does\n");
    }
}

}  // namespace
