// The one record of the game, zero-filled before the first step.
#include "game_state.h"

GameState game;
