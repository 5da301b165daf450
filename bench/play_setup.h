// A level in play for the frame benchmark and the frame timing, the same in both.
#pragma once

#include <cstdint>
#include <limits>

#include "game_reset.h"
#include "game_state.h"
#include "graphics.h"
#include "scripted.h"
#include "services.h"

constexpr int pointerX = 320;
constexpr int pointerY = 240;

// Kilotwerps spread over the window as a level places them, but all more than
// 160 pixels from the pointer, so that none bites during a measurement; the
// same spread every time.
inline void placeAwayFromThePointer(int count) {
    std::uint32_t state = 12345;
    auto next = [&state](int span) {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(span));
    };
    for (int i = 0; i < count; ++i) {
        Kilotwerp& twerp = game.twerps[i];
        do {
            twerp.x = next(640);
            twerp.y = next(480);
        } while ((twerp.x - pointerX) * (twerp.x - pointerX) + (twerp.y - pointerY) * (twerp.y - pointerY) < 160 * 160);
        twerp.lastMoveTime = clockSeconds();
    }
}

// A level in play: difficulty 10, `count` kilotwerps, 10 pellets, the pointer
// still where nothing feeds or bites, and a target out of reach.
inline void setUpPlay(int count) {
    scripted::reset();
    scripted::useRealClock(true);
    resetGameState();
    setScreenMode(640, 480, 8, 2, 0, 0);
    scripted::setPointer(pointerX, pointerY, 0);
    game.difficulty = 10;
    game.pointUnit = 10;
    game.level = 1;
    game.twerpSpeed = 60;
    game.twerpCount = count;
    game.chowCount = 10;
    for (int i = 0; i < 10; ++i) game.chow[i] = {i < 5 ? 5 + i * 10 : 634 - (i - 5) * 10, i % 2 == 0 ? 470 : 5};
    game.levelTarget = std::numeric_limits<std::int32_t>::max();
    game.megaChow = 1000;
    game.fpsClock = clockSeconds();
    placeAwayFromThePointer(count);
    setPages(0, 1);
}
