#!/usr/bin/env bash
# Builds the browser edition with emscripten into build-web/site/: the page,
# the script and the wasm of both builds (with emscripten before 3.1.58 also
# the threaded build's worker script), the service worker, the manifest and
# the icons. Nothing is fetched at build time.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh web
# The image's node does not look in Debian's module folder, where
# emscripten's optimizer finds its JavaScript modules.
export NODE_PATH=/usr/share/nodejs

emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DMEGACHOW_WINDOW=OFF -DMEGACHOW_WEB=ON \
  -DMEGACHOW_TESTS=OFF -DMEGACHOW_BENCH=OFF >/dev/null
cmake --build build-web -j "$(nproc)"
echo "The browser edition: build-web/site/ ($(du -sh --apparent-size build-web/site | cut -f1)); make serve-web serves it"
