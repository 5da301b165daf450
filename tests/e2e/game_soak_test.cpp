// Whole games of the real program one after another, each ended as a player
// ends one: Escape held in play, or a key on the game-over screen, in turn.
// Every one must end with status 0 and say nothing on standard error. The
// test command plays 50; MEGACHOW_SOAK_GAMES asks for another number
// (scripts/soak_games.sh plays 1000).
#include <X11/keysym.h>

#include <cstdio>
#include <cstdlib>
#include <map>

#include "game_run.h"

namespace {

constexpr int gamesInTheTestCommand = 50;

int gamesToPlay() {
    const char* asked = std::getenv("MEGACHOW_SOAK_GAMES");
    const int games = asked != nullptr ? std::atoi(asked) : 0;
    return games > 0 ? games : gamesInTheTestCommand;
}

class GameSoak : public GameRun {
protected:
    // The way a game ends, and how it did: its status, or nothing if it did
    // not end within the patience, and its standard error.
    struct Ending {
        std::optional<int> code;
        std::string errors;
    };

    Ending endByEscape() {
        startPlay(steadyGame);
        if (HasFatalFailure()) return {};
        x.pressKey(XK_Escape);
        Ending ending{game.waitForExit(patience), ""};
        x.releaseKey(XK_Escape);
        ending.errors = game.errors();
        return ending;
    }

    // A typed 60 ends the game in the first frame of play.
    Ending endOnTheGameOverScreen() {
        answerPrompt("60");
        if (HasFatalFailure()) return {};
        tap(XK_space);
        if (!waitForText(1, 1, gameOverText)) {
            ADD_FAILURE() << "no game-over screen";
            return {};
        }
        tap(XK_space);
        return {game.waitForExit(patience), game.errors()};
    }
};

TEST_F(GameSoak, EveryGameEndsWithCodeZeroAndNothingOnStandardError) {
    const int games = gamesToPlay();
    std::map<std::string, int> outcomes;  // "<ending>: <status>" and how often
    int bad = 0;
    for (int i = 0; i < games; ++i) {
        if (i > 0) launch();
        ASSERT_FALSE(HasFatalFailure()) << "game " << i + 1 << " did not start";
        const bool byEscape = i % 2 == 0;
        const Ending ending = byEscape ? endByEscape() : endOnTheGameOverScreen();
        ASSERT_FALSE(HasFatalFailure()) << "game " << i + 1;
        const std::string status = ending.code ? std::to_string(*ending.code) : "still running";
        ++outcomes[std::string(byEscape ? "Escape" : "game over") + ": " + status];
        if (ending.code != 0 || !ending.errors.empty()) {
            ++bad;
            ADD_FAILURE() << "game " << i + 1 << " (" << (byEscape ? "Escape" : "game over") << ") ended with "
                          << status << "; standard error:\n" << ending.errors;
        }
    }
    std::string summary;
    for (const auto& [outcome, count] : outcomes) summary += "  " + outcome + " x " + std::to_string(count) + "\n";
    std::printf("%d games, %d not clean:\n%s", games, bad, summary.c_str());
    EXPECT_EQ(bad, 0);
}

}  // namespace
