// What the window costs on Wayland, measured in place: the game played in a
// headless sway of its own (tests/wayland/sway_session.h) on a 1920 x 1080
// output at scale 1 and a 1920 x 1440 one at scale 2, the window at twice the
// picture in output pixels on both. For each it prints the window service
// thread's CPU time per refresh with the pointer still and its share of a
// core while the pointer moves 1000 times a second, as window_cost does on X,
// and the same for every thread but the game's (Mesa's software renderer
// works for the service thread on threads of its own); and the latency from
// a pointer move to the ring's pixel seen in a capture (wlr screencopy,
// through the tests' pointer), which includes the capture's own time,
// printed beside it. The output refreshes 1000 times a second, so that a
// capture does not wait for a frame of the compositor's at 60.
//
// Usage: wayland_cost [PATH-TO-megachow]   (the build's own by default)
#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "picture.h"
#include "play_picture.h"
#include "sdl_service.h"
#include "sway_session.h"

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int pictureWidth = 640;
constexpr int pictureHeight = 480;
constexpr int pictureScale = 2;  // the window's picture in output pixels, at both output scales

struct Output {
    int scale;
    int width;
    int height;
};

constexpr Output outputs[] = {{1, 1920, 1080}, {2, 1920, 1440}};

struct Figures {
    double cpuPerRefreshMs = -1;       // the service thread's
    double windowPerRefreshMs = -1;    // every thread's but the game's
    double busyPointerCpuShare = -1;
    double busyWindowCpuShare = -1;
    double latencyMedianMs = -1;
    double latencyP95Ms = -1;
    double captureMedianMs = -1;  // one capture's own time, within each latency
};

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The CPU time, in ns, that the game's threads have had so far: the window
// service thread's (the first of that name: the threads that Mesa's software
// renderer starts from it take its name) and that of every thread but the
// game's own, the service thread's helpers with it (Mesa's llvmpipe threads).
struct ThreadTimes {
    long long service = -1;
    long long window = 0;
};

ThreadTimes threadNanoseconds(pid_t pid) {
    ThreadTimes times;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* folder = opendir(tasks.c_str());
    if (folder == nullptr) return times;
    long serviceTask = -1;
    while (dirent* entry = readdir(folder)) {
        if (entry->d_name[0] == '.') continue;
        const long task = std::atol(entry->d_name);
        std::ifstream comm(tasks + "/" + entry->d_name + "/comm");
        std::string name;
        std::getline(comm, name);
        std::ifstream schedstat(tasks + "/" + entry->d_name + "/schedstat");
        long long nanoseconds = 0;
        schedstat >> nanoseconds;
        if (task != pid) times.window += nanoseconds;
        if (name == serviceThreadName && (serviceTask < 0 || task < serviceTask)) {
            serviceTask = task;
            times.service = nanoseconds;
        }
    }
    closedir(folder);
    return times;
}

bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (!condition()) {
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(30ms);
    }
    return true;
}

// The picture at the output's top-left corner, where the session's sway puts the window.
Picture look(SwaySession& session) {
    int width = 0;
    int height = 0;
    const std::vector<Rgb> shot = session.screenshot(width, height);
    const int w = pictureWidth * pictureScale;
    const int h = pictureHeight * pictureScale;
    if (shot.empty() || w > width || h > height) return {};
    std::vector<Rgb> part;
    part.reserve(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const auto row = shot.begin() + static_cast<std::ptrdiff_t>(y) * width;
        part.insert(part.end(), row, row + w);
    }
    return scaledDown(part, pictureScale);
}

bool textShown(SwaySession& session, int row, int column, const std::string& text) {
    return waitFor([&] { return look(session).text(row, column, static_cast<int>(text.size())) == text; }, 10s);
}

void tap(SwaySession& session, const std::string& key) {
    session.run({"wtype", "-M", "shift", "-m", "shift", "-P", key, "-s", "60", "-p", key});
}

// The answer 20: difficulty 200, whose play goes on unchanged for as long as it is measured.
bool reachPlay(SwaySession& session) {
    if (!textShown(session, 1, 1, "Difficulty?")) return false;
    tap(session, "2");
    tap(session, "0");
    tap(session, "Return");
    if (!textShown(session, 1, 1, "Press")) return false;
    tap(session, "space");
    return textShown(session, 1, 52, "Peta-blast");
}

double percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5)];
}

Figures measure(const std::string& program, const Output& output) {
    Figures figures;
    SwaySession session;
    if (!session.start(output.width, output.height) ||
        !session.run({"swaymsg", "output", "HEADLESS-1", "resolution",
                      std::to_string(output.width) + "x" + std::to_string(output.height) + "@1000Hz", "scale",
                      std::to_string(output.scale)}) ||
        !session.addProgram(program, "megachow_measured")) {
        std::fprintf(stderr, "wayland_cost: %s\n", session.failure().c_str());
        return figures;
    }
    const pid_t game = session.startProgram("megachow_measured");
    const int scale = output.scale;
    const int centreX = pictureWidth * pictureScale / 2 / scale;
    const int centreY = pictureHeight * pictureScale / 2 / scale;
    // The pointer is given in output pixels over the output's size in the compositor's units.
    session.movePointer(centreX * scale, centreY * scale);
    if (game <= 0 || !reachPlay(session)) {
        std::fprintf(stderr, "wayland_cost: the game did not reach play at scale %d: %s\n", scale,
                     session.errorsOf("megachow_measured").c_str());
    } else {
        // The refresh's cost with the pointer still: the regular refreshes, 100 a second.
        std::this_thread::sleep_for(1s);
        const ThreadTimes stillBefore = threadNanoseconds(game);
        const auto stillStart = Clock::now();
        std::this_thread::sleep_for(3s);
        const double stillRefreshes = millisecondsSince(stillStart) / 10.0;
        const ThreadTimes stillAfter = threadNanoseconds(game);
        if (stillBefore.service >= 0) {
            figures.cpuPerRefreshMs = static_cast<double>(stillAfter.service - stillBefore.service) / 1e6 / stillRefreshes;
            figures.windowPerRefreshMs = static_cast<double>(stillAfter.window - stillBefore.window) / 1e6 / stillRefreshes;
        }

        // Latency: the pointer moved between two places far apart, at moments
        // spread over the refresh cadence, each time until a capture shows the ring there.
        const int places[2] = {pictureWidth / 2 - 120, pictureWidth / 2 + 120};
        const int py = pictureHeight / 2;
        std::mt19937 random(12345);
        std::uniform_int_distribution<int> pause(3000, 13000);
        std::vector<double> latencies;
        std::vector<double> captures;
        for (int i = 0; i < 100; ++i) {
            const int px = places[i % 2];
            std::this_thread::sleep_for(std::chrono::microseconds(pause(random)));
            const auto moved = Clock::now();
            session.movePointer(px * pictureScale, py * pictureScale);
            Rgb seen{};
            for (;;) {
                const auto captureStart = Clock::now();
                if (!session.lookAt((px + ringRadius) * pictureScale / scale, py * pictureScale / scale, seen)) break;
                captures.push_back(millisecondsSince(captureStart));
                if (seen == paletteRgb(ringColour)) {
                    latencies.push_back(millisecondsSince(moved));
                    break;
                }
                if (millisecondsSince(moved) > 1000) break;
            }
        }
        if (!latencies.empty()) {
            figures.latencyMedianMs = percentile(latencies, 0.5);
            figures.latencyP95Ms = percentile(latencies, 0.95);
            figures.captureMedianMs = percentile(captures, 0.5);
        }

        const ThreadTimes busyBefore = threadNanoseconds(game);
        const auto busyStart = Clock::now();
        for (int i = 0; i < 3000; ++i) {
            session.movePointer((centreX + (i % 20)) * scale, centreY * scale);
            std::this_thread::sleep_until(busyStart + std::chrono::microseconds(1000 * (i + 1)));
        }
        const double busySpan = millisecondsSince(busyStart);
        const ThreadTimes busyAfter = threadNanoseconds(game);
        if (busyBefore.service >= 0) {
            figures.busyPointerCpuShare = static_cast<double>(busyAfter.service - busyBefore.service) / 1e6 / busySpan;
            figures.busyWindowCpuShare = static_cast<double>(busyAfter.window - busyBefore.window) / 1e6 / busySpan;
        }
    }
    if (game > 0) {
        kill(game, SIGTERM);
        waitpid(game, nullptr, 0);
    }
    return figures;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: wayland_cost [PATH-TO-megachow]\n");
        return 2;
    }
    const std::string program = argc == 2 ? argv[1] : MEGACHOW_PROGRAM;
    std::printf("%-6s %24s %26s %34s\n", "scale", "CPU/refresh: service all", "CPU at 1000 ev/s: service all",
                "move to ring: median p95 (capture)");
    bool measured = true;
    for (const Output& output : outputs) {
        const Figures f = measure(program, output);
        measured = measured && f.cpuPerRefreshMs >= 0 && f.busyPointerCpuShare >= 0 && f.latencyMedianMs >= 0;
        std::printf("%-6d %12.3f %8.3f ms %19.1f %5.1f %% %16.2f %6.2f (%.2f) ms\n", output.scale, f.cpuPerRefreshMs,
                    f.windowPerRefreshMs, 100.0 * f.busyPointerCpuShare, 100.0 * f.busyWindowCpuShare,
                    f.latencyMedianMs, f.latencyP95Ms, f.captureMedianMs);
        std::fflush(stdout);
    }
    return measured ? 0 : 1;
}
