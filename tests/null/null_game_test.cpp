// The null back end, the template of a new one, played through as a player
// would: the game's whole run on its service thread's refresh schedule, the
// machine's events pushed in and the screen it keeps read back as text.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "main_loop.h"
#include "null_events.h"
#include "null_sink.h"
#include "picture.h"

using namespace std::chrono_literals;

namespace {

constexpr int enterUsage = 0x28;
constexpr int spaceUsage = 0x2C;

Picture screenPicture() {
    const std::vector<std::uint32_t> words = nullScreen();
    std::vector<Rgb> pixels;
    pixels.reserve(words.size());
    for (const std::uint32_t w : words) {
        pixels.push_back({static_cast<std::uint8_t>(w >> 16), static_cast<std::uint8_t>(w >> 8),
                          static_cast<std::uint8_t>(w)});
    }
    if (pixels.empty()) return {};
    return Picture(std::move(pixels), nullScreenWidth, nullScreenHeight);
}

// Waits until the screen's first row begins with `text`; a player who never
// sees it ends the process with status 3, saying what it waited for.
void waitForScreen(const std::string& text) {
    const auto giveUp = std::chrono::steady_clock::now() + 60s;
    for (;;) {
        const Picture seen = screenPicture();
        if (!seen.empty() && seen.text(1, 1, static_cast<int>(text.size())) == text) return;
        if (std::chrono::steady_clock::now() > giveUp) {
            std::fprintf(stderr, "the screen never showed \"%s\"; its first row: \"%s\"\n", text.c_str(),
                         seen.empty() ? "(nothing shown)" : seen.row(1).c_str());
            std::_Exit(3);
        }
        std::this_thread::sleep_for(10ms);
    }
}

NullEvent keyEvent(NullEvent::Kind kind, int usage) {
    NullEvent event;
    event.kind = kind;
    event.usage = usage;
    return event;
}

void press(int usage) {
    pushNullEvent(keyEvent(NullEvent::Kind::keyDown, usage));
    pushNullEvent(keyEvent(NullEvent::Kind::keyUp, usage));
}

// The player: the answer 60 (game over in the first frame of play), a key to
// start, and a key held on the game-over screen, which ends the game.
void play() {
    waitForScreen("Difficulty?");
    NullEvent answer;
    answer.kind = NullEvent::Kind::text;
    answer.text = "60";
    pushNullEvent(answer);
    press(enterUsage);
    waitForScreen("Press Any Key To Start Game!");
    press(spaceUsage);
    waitForScreen("YOU HAVE FAILED TO SURVIVE.");
    pushNullEvent(keyEvent(NullEvent::Kind::keyDown, spaceUsage));
}

TEST(NullBackEnd, AWholeGameIsPlayedThroughIt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::thread(play).detach();
            runGame();
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
