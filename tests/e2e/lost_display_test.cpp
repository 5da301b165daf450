// The display lost under a running game: its X server ends, as when a
// session is closed, at the prompt, in play or on the game-over screen. The
// game ends with one line on standard error that names the display,
// and status 1. The game plays on an X server of the test's own, so that
// the other tests keep theirs.
#include <X11/keysym.h>

#include "game_run.h"
#include "private_xvfb.h"
#include "sdl/sdl_display_errors.h"

namespace {

enum class Moment { prompt, play, gameOver };

struct MomentCase {
    Moment moment;
    const char* name;
};

void PrintTo(const MomentCase& c, std::ostream* out) { *out << c.name; }

const MomentCase moments[] = {
    {Moment::prompt, "AtThePrompt"}, {Moment::play, "InPlay"}, {Moment::gameOver, "OnTheGameOverScreen"}};

// The server is started before the fixture connects to it: a base class is
// made before the ones after it.
struct OwnServer {
    OwnServer() { started = server.start(800, 600); }
    PrivateXvfb server;
    bool started = false;
};

class LostDisplay : protected OwnServer, public GameRun, public ::testing::WithParamInterface<MomentCase> {
protected:
    LostDisplay() : GameRun(server.name()) {}

    void SetUp() override {
        ASSERT_TRUE(started) << server.failure();
        GameRun::SetUp();
    }

    void reach(Moment moment) {
        switch (moment) {
            case Moment::prompt:
                return;  // shown once the game has started
            case Moment::play:
                startPlay(steadyGame);
                return;
            case Moment::gameOver:
                // A typed 60 ends the game in the first frame of play.
                answerPrompt("60");
                if (HasFatalFailure()) return;
                tap(XK_space);
                ASSERT_TRUE(waitForText(1, 1, gameOverText));
                return;
        }
    }
};

TEST_P(LostDisplay, EndsTheGameWithOneLineAndStatusOne) {
    reach(GetParam().moment);
    ASSERT_FALSE(HasFatalFailure());
    const std::string display = server.name();
    // Only the game's connection is to be lost: the test's own goes first.
    x.close();
    server.end();
    const std::optional<int> code = game.waitForExit(patience);
    ASSERT_TRUE(code.has_value()) << "the game still runs " << patience.count() << " ms after its display ended";
    EXPECT_EQ(*code, 1);
    EXPECT_EQ(game.errors(), std::string(lostDisplayText) + " " + display + "\n");
}

INSTANTIATE_TEST_SUITE_P(Moments, LostDisplay, ::testing::ValuesIn(moments),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
