// The game played from a script on the scripted back end, printing a digest of
// the game record after every frame: built natively and for the browser
// edition's wasm, the two outputs must be the same line for line
// (compare_digests.sh). The wide real is x87's 80-bit format natively and
// binary128 in wasm, and the two libms are not the same library, so this is
// where a rule that computes differently in the browser shows.
//
// Each answer of the table (typed_answers.txt: one answer a line, exactly as
// typed; lines starting with # are comments) is typed at the prompt and then
// played for a few hundred frames; the whole games play a few answers from
// the prompt to the game-over screen. Every choice of the script is made with
// integers of its own, so that it is the same under either C++ library.
//
// Usage: game_digests TABLE
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "game_reset.h"
#include "game_state.h"
#include "main_loop.h"
#include "scripted.h"

namespace {

constexpr int spaceScanCode = 57;
// The table's answers with long frames, a level's worth of time in a few
// hundred; the whole games with frames of about a millisecond, as a machine
// plays them. Either way a stall of more than a second now and then.
struct Pace {
    int frameLimit;
    double frameStep;  // the shortest frame; they are one to five times as long
    int stallEvery;
};
constexpr Pace answerPace{300, 0.003, 97};
constexpr Pace wholeGamePace{40000, 0.0003, 997};
// Answers played to the end: easy to hard, a negative one, and one whose
// play never ends (the frame limit stops it).
const char* const wholeGameAnswers[] = {"0.1", "0.2", "0.3", "0.5", "1",    "1.2",
                                        "2.5", "4.7", "9.9", "15",  "-0.5", "20"};

// FNV-1a over 64-bit words: each field of the record by its value, doubles by their bits.
class Digest {
public:
    void add(std::uint64_t word) {
        for (int i = 0; i < 8; ++i) {
            value_ = (value_ ^ ((word >> (8 * i)) & 0xFF)) * 0x100000001B3ull;
        }
    }
    void add(std::int64_t word) { add(static_cast<std::uint64_t>(word)); }
    void add(std::int32_t word) { add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(word))); }
    void add(std::uint32_t word) { add(static_cast<std::uint64_t>(word)); }
    void add(double real) {
        std::uint64_t bits;
        std::memcpy(&bits, &real, sizeof bits);
        add(bits);
    }
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 0xCBF29CE484222325ull;
};

// The whole record, with the live kilotwerps and pellets, and how many times
// the game has read the clock and polled so far.
std::uint64_t recordDigest() {
    Digest d;
    d.add(static_cast<std::int32_t>(game.blastRequested));
    d.add(game.lastBlastTime);
    d.add(game.blastX);
    d.add(game.blastY);
    d.add(game.level);
    d.add(game.twerpSpeed);
    d.add(game.twerpCount);
    d.add(game.chowCount);
    d.add(game.levelTarget);
    d.add(game.megaChow);
    d.add(game.pointUnit);
    d.add(game.lastFeedTime);
    d.add(game.difficulty);
    for (const ChowPellet& pellet : game.chow) {
        d.add(pellet.x);
        d.add(pellet.y);
    }
    for (std::int32_t i = 0; i < game.twerpCount && i < twerpCapacity; ++i) {
        d.add(game.twerps[i].x);
        d.add(game.twerps[i].y);
        d.add(game.twerps[i].lastMoveTime);
        d.add(game.twerps[i].lastBiteTime);
    }
    d.add(game.frameCount);
    d.add(game.fps);
    d.add(game.fpsClock);
    for (char c : game.difficultyText) d.add(static_cast<std::int32_t>(c));
    d.add(game.workPage);
    d.add(static_cast<std::int64_t>(scripted::clockReadingCount()));
    d.add(static_cast<std::int64_t>(scripted::pollCount()));
    return d.value();
}

// The script's own numbers: a 32-bit linear congruential generator.
class ScriptNumbers {
public:
    explicit ScriptNumbers(std::uint32_t seed) : state_(seed) {}
    int below(int n) {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<int>((state_ >> 8) % static_cast<std::uint32_t>(n));
    }

private:
    std::uint32_t state_;
};

// The player: in play it heads for a pellet or a spot of its own, now and
// then leaves the window or holds the button (a blast); on a level screen or
// the game-over screen it taps Space, which ends each of them.
class Player {
public:
    explicit Player(std::uint32_t seed) : numbers_(seed) {}

    // Before each frame of play.
    void moveInPlay(int frame) {
        if (frame % 40 == 0) {
            const int choice = numbers_.below(10);
            if (choice < 7 && game.chowCount > 0) {
                const ChowPellet& pellet = game.chow[numbers_.below(game.chowCount)];
                targetX_ = pellet.x;
                targetY_ = pellet.y;
            } else {
                targetX_ = numbers_.below(640);
                targetY_ = numbers_.below(480);
            }
        }
        x_ += (targetX_ - x_) / 4 + numbers_.below(5) - 2;
        y_ += (targetY_ - y_) / 4 + numbers_.below(5) - 2;
        buttons_ = numbers_.below(60) == 0 ? 1 : 0;
        if (numbers_.below(150) == 0 || x_ < 0 || x_ >= 640 || y_ < 0 || y_ >= 480) {
            buttons_ = 0;
            scripted::setPointerOff();
        } else {
            scripted::setPointer(x_, y_, buttons_);
        }
    }

    // At every poll: while a screen waits (both pages 0), once the answer
    // has been taken, Space down for a few of the screen's passes over
    // every key, then up for as many.
    void onPoll() {
        const bool screen = game.difficulty != 0 && scripted::workPage() == 0 && scripted::shownPage() == 0;
        // A button held into a screen would keep it waiting for every release.
        if (screen && screenPolls_ == 0 && buttons_ != 0) {
            buttons_ = 0;
            scripted::setPointer(x_, y_, 0);
        }
        const bool held = screen && (screenPolls_++ / 1024) % 2 == 0;
        if (!screen) screenPolls_ = 0;
        if (held != spaceHeld_) scripted::setKey(spaceScanCode, held);
        spaceHeld_ = held;
    }

private:
    ScriptNumbers numbers_;
    int x_ = 320, y_ = 240, buttons_ = 0;
    int targetX_ = 320, targetY_ = 240;
    long screenPolls_ = 0;
    bool spaceHeld_ = false;
};

// The answer typed at the first poll of the open window; a refused one is
// followed by "1", typed once the key queue has been read empty.
void scriptAnswer(const std::string& answer, Player& player) {
    auto typed = std::make_shared<int>(0);
    scripted::onPoll([&player, answer, typed] {
        if (*typed == 0 && scripted::windowOpen()) {
            scripted::typeText(answer);
            scripted::typeCode(13);
            *typed = 1;
        } else if (*typed == 1 && game.difficulty == 0 && scripted::queuedKeyCount() == 0) {
            scripted::typeText("1");
            scripted::typeCode(13);
            *typed = 2;
        }
        player.onPoll();
    });
}

// One game from the prompt: a line for each frame, then how it ended.
void play(int index, const std::string& answer, Pace pace) {
    scripted::reset();
    resetGameState();
    scripted::setPollBudget(100'000'000);
    // Each case its own seed: the game seeds its generator from the clock.
    scripted::setClock(scripted::startClock + index);
    scripted::setClockStep(1e-6);
    Player player(static_cast<std::uint32_t>(index) * 2654435761u + 1);
    scriptAnswer(answer, player);
    std::printf("case %d [%s]\n", index, answer.c_str());
    int frame = 0;
    const char* ending = "frame limit";
    try {
        startUp();
        std::printf("start %016llx\n", static_cast<unsigned long long>(recordDigest()));
        for (; frame < pace.frameLimit; ++frame) {
            // Uneven frames, and a long stall now and then.
            const bool stall = frame % pace.stallEvery == pace.stallEvery - 1;
            scripted::advanceClock(stall ? 1.25 : pace.frameStep * (frame % 5 + 1));
            player.moveInPlay(frame);
            runFrame();
            std::printf("%d %016llx\n", frame, static_cast<unsigned long long>(recordDigest()));
        }
    } catch (const scripted::ProgramEnded& end) {
        ending = end.code == 0 ? "ended" : "ended with an error";
    } catch (const scripted::ScriptExhausted&) {
        ending = "waited for ever";
    }
    std::printf("end %s after %d frames: level %u, MegaChow %d, %016llx\n", ending, frame, game.level, game.megaChow,
                static_cast<unsigned long long>(recordDigest()));
    scripted::onPoll(nullptr);
}

std::vector<std::string> readTable(const char* path) {
    std::ifstream file(path);
    std::vector<std::string> answers;
    std::string line;
    while (std::getline(file, line)) {
        if (line.rfind('#', 0) == 0) continue;
        answers.push_back(line);
    }
    return answers;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: game_digests TABLE\n");
        return 2;
    }
    const std::vector<std::string> answers = readTable(argv[1]);
    if (answers.empty()) {
        std::fprintf(stderr, "game_digests: no answers in %s\n", argv[1]);
        return 2;
    }
    int index = 0;
    for (const std::string& answer : answers) play(index++, answer, answerPace);
    for (const char* answer : wholeGameAnswers) play(index++, answer, wholeGamePace);
    return 0;
}
