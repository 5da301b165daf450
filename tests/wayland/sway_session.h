// A Wayland session of the tests' own: a headless sway (wlroots' headless
// back end, the pixman renderer) with one output, run with the game and the
// tools that drive it as an unprivileged user of the tests (sway refuses to
// run as root), in a folder of that user's own that serves as its runtime
// folder. Keys come from wtype (one wtype waiting all along stands for the
// player's keyboard), the pointer from the tests' own virtual pointer,
// pictures from grim; a blank cursor theme keeps the compositor's cursor out
// of them. The sanitizers' options of the tests' environment (ASAN_OPTIONS
// and the like) reach the programs, with their suppression files copied into
// the folder.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "x11_session.h"

class SwaySession {
public:
    SwaySession() = default;
    ~SwaySession() { end(); }
    SwaySession(const SwaySession&) = delete;
    SwaySession& operator=(const SwaySession&) = delete;

    // Called by the tests' fixture on its thread: makes the user (as root),
    // its folder with the programs copied in, and starts sway with one
    // width x height output and the pointer. False, with failure() saying
    // why, when any of it cannot be had.
    bool start(int width, int height);
    const std::string& failure() const { return failure_; }
    // Ends the pointer, the keyboard and sway by their process ids, and
    // removes the folder.
    void end();

    // Kills sway, as a crash of the compositor ends it, and reaps it; the
    // rest goes with end().
    void killCompositor();
    // The compositor's WAYLAND_DISPLAY, as its clients are given it.
    const std::string& waylandDisplay() const { return waylandDisplay_; }

    // Starts a program of the folder (the game: "megachow") as the user, with
    // the session's environment and its standard error kept in a file; with
    // the libraries MEGACHOW_GAME_PRELOAD names preloaded, when it is set
    // (scripts/window_sanitizers.sh says why).
    pid_t startProgram(const std::string& name);
    // Called before startProgram: copies the program at `path` into the
    // folder as `name` (the measuring commands' program of another build).
    bool addProgram(const std::string& path, const std::string& name);
    // Starts a tool as the user (wtype, ...) without waiting for it: its
    // process id, for the caller to end; 0 if it cannot be started.
    pid_t startTool(const std::vector<std::string>& arguments);
    // What a program started so has written on standard error.
    std::string errorsOf(const std::string& name) const;

    // Runs a tool as the user (wtype, swaymsg, grim) and waits for it, at
    // most five seconds; true when it ended with status 0.
    bool run(const std::vector<std::string>& arguments);

    // The whole output as grim shows it, in output pixels; empty on failure.
    // With a name, that output (from "HEADLESS-1"), else the first.
    std::vector<Rgb> screenshot(int& width, int& height, const std::string& output = "HEADLESS-1");

    // The pointer to output pixel (x, y), at any output scale.
    bool movePointer(int x, int y);
    // The colour of the first output's point (x, y), in the compositor's
    // units, as a capture shows it now: quick enough to time the window by.
    bool lookAt(int x, int y, Rgb& colour);

    // The session's folder, where the programs started so run.
    const std::string& folder() const { return folder_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    bool makeFolder();
    bool keepSanitizerOptions();
    pid_t spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                int inputFrom, int outputTo, int errorsTo);
    std::vector<std::string> clientEnvironment() const;
    bool pointerCommand(const std::string& line);
    bool startKeyboard();
    // What a tool run as the user writes on its standard output; none if it fails.
    std::optional<std::string> outputOf(const std::vector<std::string>& arguments);
    // Polls sway until it lists `count` keyboards; false, with failure()
    // saying what it saw, when it does not within the tools' patience.
    bool waitForKeyboards(int count);

    std::string folder_;
    std::string failure_;
    uid_t uid_ = 0;
    gid_t gid_ = 0;
    bool asOtherUser_ = false;
    pid_t sway_ = 0;
    pid_t pointer_ = 0;
    pid_t keyboard_ = 0;
    FILE* pointerIn_ = nullptr;
    FILE* pointerOut_ = nullptr;
    std::vector<std::string> sanitizerOptions_;  // the tests' own, for a game built with sanitizers
    std::string waylandDisplay_;
    std::string swaySocket_;
    int width_ = 0;
    int height_ = 0;
};
