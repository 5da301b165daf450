#!/usr/bin/env bash
# Builds the game and installs it under a prefix: the program in PREFIX/games,
# its desktop entry, icon, manual page and documents under PREFIX/share.
# Usage: scripts/install.sh [PREFIX]   (default /usr/local)
set -euo pipefail
cd "$(dirname "$0")/.."

prefix=${1:-/usr/local}
scripts/build_game.sh
cmake --install build-run --prefix "$prefix" --strip
