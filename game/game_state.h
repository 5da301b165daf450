// Every value of the game that outlives one step: one record with static
// lifetime, zero at start, read and written directly by every rule.
#pragma once

#include <cstdint>
#include <string>

inline constexpr int chowCapacity = 10;
inline constexpr int twerpCapacity = 500;

// One chow pellet, a stationary food spot: its centre in window pixels.
struct ChowPellet {
    std::int32_t x;
    std::int32_t y;
};

// One kilotwerp. A lastMoveTime at or after the clock means it is frozen by a
// Peta-blast. lastBiteTime is never reset by a level set-up, so a reused slot
// keeps its old bite time.
struct Kilotwerp {
    std::int32_t x;
    std::int32_t y;
    double lastMoveTime;
    double lastBiteTime;
};

struct GameState {
    std::int8_t blastRequested;  // -1 while the left button is down over the window, else 0
    double lastBlastTime;
    std::int32_t blastX;
    std::int32_t blastY;
    std::uint32_t level;
    std::int32_t twerpSpeed;  // pixels per second
    std::int32_t twerpCount;  // live entries of twerps, never above twerpCapacity
    std::int32_t chowCount;   // live entries of chow, 1 to chowCapacity once a level is set up
    std::int32_t levelTarget;
    std::int32_t megaChow;
    std::int32_t pointUnit;  // MegaChow per second of feeding
    double lastFeedTime;
    std::int32_t difficulty;
    ChowPellet chow[chowCapacity];
    Kilotwerp twerps[twerpCapacity];
    std::int32_t frameCount;
    std::int32_t fps;
    double fpsClock;
    std::string difficultyText;
    std::int32_t workPage;  // the page drawn into; 1 - workPage is shown
};

// The one record of the game.
extern GameState game;

