// The game record as at start, for the tests and the benchmark that play
// many games in one process.
#pragma once

#include "game_state.h"

inline void resetGameState() { game = GameState{}; }
