// An X server of a test's own: Xvfb with one screen of the size asked for, on
// a display number it picks itself (-displayfd), so that it never meets
// another server. For a test that ends the display under a program, or one
// that needs another screen size than the tests' shared server.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>

class PrivateXvfb {
public:
    PrivateXvfb() = default;
    ~PrivateXvfb() { end(); }
    PrivateXvfb(const PrivateXvfb&) = delete;
    PrivateXvfb& operator=(const PrivateXvfb&) = delete;

    // Called by a test (or its fixture) on its own thread: starts the server
    // with one width x height screen of this colour depth (Xvfb's own visuals
    // for it) and waits until it takes connections, at most `timeout`. False
    // if it did not start; failure() then says why. A server still running
    // is ended first.
    bool start(int width, int height, int depth = 24, std::chrono::milliseconds timeout = std::chrono::seconds(10));

    // The display name to connect to, ":N"; empty when no server runs.
    const std::string& name() const { return name_; }
    const std::string& failure() const { return failure_; }

    // Ends the server as the end of a session does (SIGTERM: it closes every
    // client's connection, then itself) and reaps it; SIGKILL if it is not
    // gone within five seconds. Nothing when no server runs.
    void end();

private:
    pid_t pid_ = 0;
    std::string name_;
    std::string failure_;
};
