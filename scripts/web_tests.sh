#!/usr/bin/env bash
# Builds the scripted tests with emscripten and runs them under node: the
# same rules and platform cases as the native build, in the browser
# edition's wasm.
# Usage: scripts/web_tests.sh [--build | --run [CTEST-ARGS...]]
# (both by default; --run passes the rest to ctest, e.g. -R seam)
set -euo pipefail
cd "$(dirname "$0")/.."

# The image's node does not look in Debian's module folder, where
# emscripten's optimizer finds its JavaScript modules.
export NODE_PATH=/usr/share/nodejs
jobs=$(nproc)
step=${1:-}
[ $# -eq 0 ] || shift

if [ "$step" != --run ]; then
  emcmake cmake -S . -B build-web-tests -DCMAKE_BUILD_TYPE=Release -DMEGACHOW_WINDOW=OFF -DMEGACHOW_WEB=ON \
    -DMEGACHOW_BENCH=OFF >/dev/null
  cmake --build build-web-tests -j "$jobs"
fi
if [ "$step" != --build ]; then
  ctest --test-dir build-web-tests --output-on-failure "$@"
fi
