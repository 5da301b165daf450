// How fast the game runs in its real window against the scripted back end, in
// one run, at 500 kilotwerps (the answer 50: difficulty 500, and a feeding
// rate of 0, so the player can neither gain nor lose and the level never
// ends), and the game's peak resident memory while it plays.
//
// Usage, with DISPLAY set (scripts/bench.sh runs it under Xvfb):
//   fps_compare PATH-TO-megachow
#include <X11/keysym.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "game_reset.h"
#include "game_state.h"
#include "main_loop.h"
#include "picture.h"
#include "scripted.h"
#include "services.h"
#include "x11_session.h"

using namespace std::chrono_literals;

namespace {

constexpr double goal = 0.8;
constexpr auto sampleTime = 4s;

// The characters of a text row of the window, read back by their glyph shapes.
std::string windowRow(X11Session& x, Window window, int row, int columns) {
    return Picture(x.capture(window, 640, 480), 640, 480).text(row, 1, columns);
}

int fpsShown(X11Session& x, Window window) {
    const std::string line = windowRow(x, window, 3, 12);
    if (line.rfind("FPS: ", 0) != 0) return -1;
    return std::atoi(line.c_str() + 5);
}

void tap(X11Session& x, unsigned long keysym) {
    x.pressKey(keysym);
    std::this_thread::sleep_for(100ms);
    x.releaseKey(keysym);
    std::this_thread::sleep_for(50ms);
}

long peakResidentKilobytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    }
    return -1;
}

struct WindowRun {
    double fps = -1;
    long peakKilobytes = -1;
};

WindowRun measureWindow(const char* program) {
    WindowRun result;
    X11Session x;
    if (!x.connected()) {
        std::fprintf(stderr, "fps_compare: no X display\n");
        return result;
    }
    pid_t child = 0;
    char* arguments[] = {const_cast<char*>(program), nullptr};
    if (posix_spawn(&child, program, nullptr, nullptr, arguments, environ) != 0) {
        std::fprintf(stderr, "fps_compare: cannot start %s\n", program);
        return result;
    }
    const Window window = x.findWindow("megachow", 10s);
    bool ready = window != 0 &&
                 waitFor([&] { return windowRow(x, window, 1, 11) == "Difficulty?"; }, 10s);
    if (ready) {
        int width = 0, height = 0, left = 0, top = 0;
        x.geometry(window, width, height, left, top);
        x.movePointer(left + 320, top + 240);
        tap(x, XK_5);
        tap(x, XK_0);
        tap(x, XK_Return);
        ready = waitFor([&] { return windowRow(x, window, 1, 5) == "Press"; }, 10s);
        tap(x, XK_space);
        ready = ready && waitFor([&] { return fpsShown(x, window) > 0; }, 10s);
    }
    if (ready) {
        // The FPS line shows the frames of the last whole second; average a few.
        double total = 0;
        int samples = 0;
        const auto end = std::chrono::steady_clock::now() + sampleTime;
        while (std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(1s);
            const int fps = fpsShown(x, window);
            if (fps > 0) total += fps, ++samples;
        }
        if (samples > 0) result.fps = total / samples;
        result.peakKilobytes = peakResidentKilobytes(child);
        x.pressKey(XK_Escape);
        waitFor([&] { return waitpid(child, nullptr, WNOHANG) == child; }, 5s);
        x.releaseKey(XK_Escape);
    } else {
        std::fprintf(stderr, "fps_compare: the game did not reach play in its window\n");
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return result;
}

// The same game on the scripted back end with the machine's clock: typed 50,
// the start screen dismissed by a close request, frames for the same time.
double measureScripted() {
    scripted::reset();
    scripted::useRealClock(true);
    resetGameState();
    scripted::setPointer(320, 240, 0);
    scripted::typeText("50\r");
    scripted::closeRequested();
    startUp();
    double total = 0;
    int samples = 0;
    auto next = std::chrono::steady_clock::now() + 1s;
    const auto end = std::chrono::steady_clock::now() + sampleTime + 1s;
    while (std::chrono::steady_clock::now() < end) {
        runFrame();
        if (std::chrono::steady_clock::now() >= next) {
            next += 1s;
            if (game.fps > 0) total += game.fps, ++samples;
        }
    }
    return samples > 0 ? total / samples : -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fps_compare PATH-TO-megachow\n");
        return 2;
    }
    const WindowRun window = measureWindow(argv[1]);
    const double scriptedFps = measureScripted();
    std::printf("Frames per second at 500 kilotwerps:\n");
    std::printf("  real window (Xvfb):  %.0f\n", window.fps);
    std::printf("  scripted back end:   %.0f\n", scriptedFps);
    const double ratio = scriptedFps > 0 ? window.fps / scriptedFps : 0;
    std::printf("  window / scripted:   %.2f   (goal at least %.2f)  %s\n", ratio, goal, ratio >= goal ? "met" : "NOT MET");
    std::printf("Peak resident memory of the game in play: %ld KiB\n", window.peakKilobytes);
    return ratio >= goal ? 0 : 2;
}
