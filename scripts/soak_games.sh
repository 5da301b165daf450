#!/usr/bin/env bash
# Plays whole games of the real program in a row, in an Xvfb server of their
# own, each ended as a player ends one: Escape held in play or a key on the
# game-over screen, in turn. Fails unless every game ends with status 0 and
# says nothing on standard error. Usage: scripts/soak_games.sh [games]
# (default 1000; the test command plays 50).
set -euo pipefail
cd "$(dirname "$0")/.."

games=${1:-1000}
case "$games" in
  '' | *[!0-9]* | 0) echo "usage: scripts/soak_games.sh [games]" >&2; exit 2 ;;
esac

scripts/setup.sh test
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target megachow e2e_tests >/dev/null
MEGACHOW_SOAK_GAMES=$games scripts/with_xvfb.sh build/tests/e2e_tests --gtest_filter='GameSoak.*'
