// The game program as a child process of the tests: started on the tests'
// own display or another, its standard error kept, waited for with a bound,
// and always ended and reaped.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>

class GameProcess {
public:
    GameProcess() = default;
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Starts the program with no arguments and no standard input, on the
    // display named (the tests' own DISPLAY when null); false if it cannot be
    // started.
    bool start(const char* program, const char* display = nullptr);
    pid_t id() const { return pid_; }

    // True until the process has ended (it is reaped as soon as it is seen to end).
    bool running();
    // Waits at most `timeout` for the end: the exit code, or 128 + the signal
    // that ended it, as a shell reports it; nothing if it still runs.
    std::optional<int> waitForExit(std::chrono::milliseconds timeout);
    // Kills the process if it still runs, and reaps it.
    void end();

    // Everything the program of the last start has written on its standard error.
    std::string errors() const;

private:
    bool reap(int options);

    pid_t pid_ = 0;
    bool reaped_ = true;
    int status_ = 0;
    int errorFile_ = -1;  // an unlinked file the program's standard error goes to
};
