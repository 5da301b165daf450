// A fresh scripted machine and a zero game record for every game test, with a
// poll budget so that a wait the script never ends fails instead of hanging.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "game_reset.h"
#include "game_state.h"
#include "main_loop.h"
#include "scripted.h"

class GameTest : public ::testing::Test {
protected:
    static constexpr long pollBudget = 20'000'000;

    void SetUp() override { freshMachine(); }
    void TearDown() override { scripted::reset(); }

    // Also used by table tests that play several starts in one test.
    static void freshMachine() {
        scripted::reset();
        resetGameState();
        scripted::setPollBudget(pollBudget);
    }

    // An answer typed at the prompt and ended with Enter.
    static void typeAnswer(std::string_view text) {
        scripted::typeText(text);
        scripted::typeCode(13);
    }

    // Plays `input` once, at the first poll after the window has opened, as a
    // player's input arrives, and `script` at every poll.
    static void scriptFromWindowOpen(std::function<void()> input, std::function<void()> script = nullptr) {
        auto played = std::make_shared<bool>(false);
        scripted::onPoll([=] {
            if (!*played && scripted::windowOpen()) {
                *played = true;
                input();
            }
            if (script) script();
        });
    }

    // Start-up with an answer typed at the prompt and the start screen ended
    // by a close request; the script is removed afterwards.
    static void startUpAnswering(std::string_view answer) {
        scriptFromWindowOpen([typed = std::string(answer)] {
            typeAnswer(typed);
            scripted::closeRequested();
        });
        startUp();
        scripted::onPoll(nullptr);
    }

    // Both pages 0 only while a level screen or the game-over screen is up
    // (and during the prompt, before the first level).
    static bool levelScreenPages() { return scripted::workPage() == 0 && scripted::shownPage() == 0; }

    // The 15-bit value that puts a random position on pixel p of a span of
    // `span` pixels (640 for x, 480 for y).
    static int randomFor(int p, int span) { return (p * 32768 + span - 1) / span; }
};

// Where the fake clock stands in a level in play: where reset leaves it.
inline constexpr double now = scripted::startClock;

// A level in play: level 1 at difficulty 10 (10 MegaChow a feeding unit),
// the fake clock standing at `now`. Each test adds the field it needs.
class LevelInPlayTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        game.difficulty = 10;
        game.pointUnit = 10;
        game.level = 1;
        scripted::setClock(now);
    }
};

// A text row without its trailing blanks.
inline std::string trimmed(std::string row) {
    row.erase(row.find_last_not_of(' ') + 1);
    return row;
}

// The outcome of running game code that may end the program.
struct EndOfRun {
    bool ended;
    int code;
};

template <typename Body>
EndOfRun runUntilEnd(Body body) {
    try {
        body();
    } catch (const scripted::ProgramEnded& end) {
        return {true, end.code};
    }
    return {false, 0};
}
