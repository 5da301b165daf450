#!/usr/bin/env bash
# The browser edition's figures. The frame benchmark's Frame/500 and the cost
# of one clock reading, built natively and with emscripten (run under node),
# in the same run; then the page in a headless chromium: the main thread's
# time per animation frame at scale 2 and a pointer move's way to the screen;
# last, the frame rate at 500 kilotwerps of the native window and of both
# builds in chromium, Firefox ESR and WebKitGTK (under an Xvfb of its own),
# side by side in each of three runs.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh bench
scripts/setup.sh test
export NODE_PATH=/usr/share/nodejs

cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DMEGACHOW_TESTS=OFF >/dev/null
cmake --build build-bench -j "$(nproc)" --target frame_timing megachow fps_compare
emcmake cmake -S . -B build-web-bench -DCMAKE_BUILD_TYPE=Release -DMEGACHOW_WINDOW=OFF -DMEGACHOW_TESTS=OFF \
  >/dev/null
cmake --build build-web-bench -j "$(nproc)" --target frame_timing

echo "== native"
./build-bench/bench/frame_timing | tee build-bench/frame_timing.txt
echo "== wasm, under node"
node build-web-bench/bench/frame_timing.js | tee build-web-bench/frame_timing.txt

status=0
native=$(awk '$1 == "Frame/500" { print $2 }' build-bench/frame_timing.txt)
wasm=$(awk '$1 == "Frame/500" { print $2 }' build-web-bench/frame_timing.txt)
awk -v n="$native" -v w="$wasm" 'BEGIN {
  ratio = w / n
  printf "Frame/500: wasm %.2f x native (goal at most 3 x)  %s\n", ratio, ratio <= 3 ? "met" : "NOT MET"
  exit ratio <= 3 ? 0 : 2 }' || status=$?

echo
scripts/web.sh >/dev/null
echo "The folder: $(du -sb build-web/site | cut -f1) bytes (goal at most 2 MB)"
tests/web/browser_cost.py || status=$?
echo
scripts/with_xvfb.sh tests/web/browser_fps.py build-bench || status=$?
exit "$status"
