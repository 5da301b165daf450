// What the real window costs and how fast it answers, measured in place: the
// game played in an Xvfb server of its own at scale 1 (a 1024 x 768 screen)
// and at scale 3 (2000 x 1500). For each scale it prints the window service
// thread's CPU time per refresh, the game's frame rate, the latency from a
// pointer move (XTest) to the ring's pixels read back at the new place, and
// the service thread's share of a core while the pointer moves 1000 times a
// second.
//
// Usage: window_cost PATH-TO-megachow [MOVES]   (200 pointer moves by default)
#include <X11/keysym.h>
#include <dirent.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "picture.h"
#include "private_xvfb.h"
#include "sdl_service.h"
#include "x11_session.h"

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int pictureWidth = 640;
constexpr int pictureHeight = 480;
constexpr int ringColour = 48;
constexpr int ringRadius = 10;
// The answer 20: difficulty 200, 200 kilotwerps, feeding and biting at 0 a
// second, so play goes on unchanged for as long as it is measured.
constexpr const char* answer = "20";

struct Scale {
    int factor;
    int screenWidth;
    int screenHeight;
};

constexpr Scale scales[] = {{1, 1024, 768}, {3, 2000, 1500}};

struct Figures {
    double cpuPerRefreshMs = -1;
    double refreshesPerSecond = -1;
    double framesPerSecond = -1;
    double latencyMedianMs = -1;
    double latencyP95Ms = -1;
    double latencyMaxMs = -1;
    double busyPointerCpuShare = -1;
};

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The window's picture at its scale, one window pixel per picture pixel.
Picture pictureOf(X11Session& x, Window window, int scale) {
    return scaledDown(x.capture(window, pictureWidth * scale, pictureHeight * scale), scale);
}

void tap(X11Session& x, unsigned long keysym) {
    x.pressKey(keysym);
    std::this_thread::sleep_for(60ms);
    x.releaseKey(keysym);
    std::this_thread::sleep_for(40ms);
}

// The CPU time, in ns, that the game's window service thread has had so far.
long long serviceThreadNanoseconds(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* folder = opendir(tasks.c_str());
    if (folder == nullptr) return -1;
    long long found = -1;
    while (dirent* entry = readdir(folder)) {
        if (entry->d_name[0] == '.') continue;
        std::ifstream comm(tasks + "/" + entry->d_name + "/comm");
        std::string name;
        std::getline(comm, name);
        if (name != serviceThreadName) continue;
        std::ifstream schedstat(tasks + "/" + entry->d_name + "/schedstat");
        schedstat >> found;
    }
    closedir(folder);
    return found;
}


bool ringShownAt(X11Session& x, Window window, int scale, int px, int py) {
    const std::vector<Rgb> pixel = x.capture(window, (px + ringRadius) * scale, py * scale, 1, 1);
    return !pixel.empty() && pixel[0] == paletteRgb(ringColour);
}

double percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const std::size_t at = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[at];
}

bool reachPlay(X11Session& x, Window window, int scale, int left, int top) {
    if (!waitFor([&] { return pictureOf(x, window, scale).text(1, 1, 11) == "Difficulty?"; }, 10s)) return false;
    x.movePointer(left + pictureWidth * scale / 2, top + pictureHeight * scale / 2);
    for (const char* c = answer; *c; ++c) tap(x, static_cast<unsigned long>(*c));
    tap(x, XK_Return);
    if (!waitFor([&] { return pictureOf(x, window, scale).text(1, 1, 5) == "Press"; }, 10s)) return false;
    tap(x, XK_space);
    return waitFor([&] { return pictureOf(x, window, scale).text(3, 1, 5) == "FPS: "; }, 10s);
}

Figures measure(const char* program, const Scale& scale, int moves) {
    Figures figures;
    PrivateXvfb server;
    if (!server.start(scale.screenWidth, scale.screenHeight)) {
        std::fprintf(stderr, "window_cost: %s\n", server.failure().c_str());
        return figures;
    }
    setenv("DISPLAY", server.name().c_str(), 1);
    X11Session x;
    pid_t child = 0;
    char* arguments[] = {const_cast<char*>(program), nullptr};
    if (!x.connected() || posix_spawn(&child, program, nullptr, nullptr, arguments, environ) != 0) {
        std::fprintf(stderr, "window_cost: cannot start %s on %s\n", program, server.name().c_str());
        return figures;
    }
    const Window window = x.findWindow("megachow", 10s);
    int width = 0, height = 0, left = 0, top = 0;
    if (window != 0) x.geometry(window, width, height, left, top);
    if (window == 0 || width != pictureWidth * scale.factor || !reachPlay(x, window, scale.factor, left, top)) {
        std::fprintf(stderr, "window_cost: the game did not reach play at scale %d (window %d x %d)\n",
                     scale.factor, width, height);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        return figures;
    }

    // The refresh's cost with the pointer still.
    std::this_thread::sleep_for(1s);
    const long long cpuBefore = serviceThreadNanoseconds(child);
    const auto spanStart = Clock::now();
    const long refreshes = x.refreshesOver(window, 3s);
    const double span = millisecondsSince(spanStart);
    const long long cpuAfter = serviceThreadNanoseconds(child);
    if (refreshes > 0 && cpuBefore >= 0) {
        figures.cpuPerRefreshMs = static_cast<double>(cpuAfter - cpuBefore) / 1e6 / static_cast<double>(refreshes);
        figures.refreshesPerSecond = static_cast<double>(refreshes) * 1000.0 / span;
    }

    // The frame rate, from the FPS line of a few seconds.
    double fpsTotal = 0;
    int fpsSamples = 0;
    for (int i = 0; i < 3; ++i) {
        std::this_thread::sleep_for(1s);
        const std::string line = pictureOf(x, window, scale.factor).text(3, 1, 14);
        if (line.rfind("FPS: ", 0) == 0) fpsTotal += std::atof(line.c_str() + 5), ++fpsSamples;
    }
    if (fpsSamples > 0) figures.framesPerSecond = fpsTotal / fpsSamples;

    // Latency: the pointer moved between two places far apart, at moments
    // spread over the refresh cadence, each time until the ring shows there.
    const int centreX = pictureWidth / 2;
    const int centreY = pictureHeight / 2;
    const int places[2] = {centreX - 120, centreX + 120};
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> pause(3000, 13000);
    std::vector<double> latencies;
    for (int i = 0; i < moves; ++i) {
        const int px = places[i % 2];
        std::this_thread::sleep_for(std::chrono::microseconds(pause(random)));
        const auto moved = Clock::now();
        x.movePointer(left + px * scale.factor, top + centreY * scale.factor);
        bool seen = false;
        // Looked at every 0.2 ms, which leaves the X server free for the game's own requests.
        while (!seen && millisecondsSince(moved) < 1000) {
            seen = ringShownAt(x, window, scale.factor, px, centreY);
            if (!seen) std::this_thread::sleep_for(200us);
        }
        if (seen) latencies.push_back(millisecondsSince(moved));
    }
    if (!latencies.empty()) {
        figures.latencyMedianMs = percentile(latencies, 0.5);
        figures.latencyP95Ms = percentile(latencies, 0.95);
        figures.latencyMaxMs = *std::max_element(latencies.begin(), latencies.end());
    }

    // The service thread's share of a core under 1000 pointer moves a second.
    const long long busyBefore = serviceThreadNanoseconds(child);
    const auto busyStart = Clock::now();
    for (int i = 0; i < 3000; ++i) {
        x.movePointer(left + (centreX + (i % 20)) * scale.factor, top + centreY * scale.factor);
        std::this_thread::sleep_until(busyStart + std::chrono::microseconds(1000 * (i + 1)));
    }
    const double busySpan = millisecondsSince(busyStart);
    const long long busyAfter = serviceThreadNanoseconds(child);
    if (busyBefore >= 0) figures.busyPointerCpuShare = static_cast<double>(busyAfter - busyBefore) / 1e6 / busySpan;

    x.pressKey(XK_Escape);
    waitFor([&] { return waitpid(child, nullptr, WNOHANG) == child; }, 5s);
    x.releaseKey(XK_Escape);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return figures;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: window_cost PATH-TO-megachow [MOVES]\n");
        return 2;
    }
    const int moves = argc == 3 ? std::atoi(argv[2]) : 200;
    std::printf("%-6s %14s %10s %8s %28s %16s\n", "scale", "CPU/refresh", "refresh/s", "frames/s",
                "move to ring: median p95 max", "CPU at 1000 ev/s");
    bool measured = true;
    for (const Scale& scale : scales) {
        const Figures f = measure(argv[1], scale, moves);
        measured = measured && f.latencyMedianMs >= 0 && f.cpuPerRefreshMs >= 0;
        std::printf("%-6d %11.3f ms %10.1f %8.0f %12.2f %6.2f %6.2f ms %14.1f %%\n", scale.factor, f.cpuPerRefreshMs,
                    f.refreshesPerSecond, f.framesPerSecond, f.latencyMedianMs, f.latencyP95Ms, f.latencyMaxMs,
                    100.0 * f.busyPointerCpuShare);
        std::fflush(stdout);
    }
    return measured ? 0 : 1;
}
