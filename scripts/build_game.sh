#!/usr/bin/env bash
# Builds the game optimised in build-run, for playing, installing and packaging.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh run
cmake -S . -B build-run -DCMAKE_BUILD_TYPE=Release -DMEGACHOW_BENCH=OFF -DMEGACHOW_TESTS=OFF >/dev/null
cmake --build build-run -j "$(nproc)"
