#!/usr/bin/env bash
# Builds the game and installs it under a prefix: the program in PREFIX/games,
# its desktop entry, metainfo, icon, manual page and documents under
# PREFIX/share. `make uninstall` (scripts/uninstall.sh) removes them again.
# Usage: scripts/install.sh [PREFIX]   (default /usr/local; a relative one is
# taken from the folder it is run in)
set -euo pipefail

prefix=$(realpath -ms -- "${1:-/usr/local}")
cd "$(dirname "$0")/.."
scripts/build_game.sh
cmake --install build-run --prefix "$prefix" --strip
