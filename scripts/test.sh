#!/usr/bin/env bash
# Builds and runs every test: the unit and scripted-game tests, the same again
# built with AddressSanitizer and UndefinedBehaviorSanitizer and again with
# emscripten, the tests of the real window under an Xvfb server of their own,
# the browser edition in three browser engines, and the Debian source package.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh test
jobs=$(nproc)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DMEGACHOW_SANITIZE=ON -DMEGACHOW_WINDOW=OFF -DMEGACHOW_BENCH=OFF >/dev/null
cmake --build build-sanitize -j "$jobs"

echo "== scripted tests, built with AddressSanitizer and UndefinedBehaviorSanitizer"
ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

scripts/fuzz.sh 8

echo "== scripted tests, built with emscripten and run under node"
scripts/web_tests.sh

echo "== the browser edition, played in a headless chromium, in Firefox ESR and in WebKitGTK, and its serve command"
scripts/web.sh
tests/web/browser_test.py
node --test tests/web/firefox_test.mjs
scripts/with_xvfb.sh tests/web/webkit_test.py
tests/web/serve_test.py

echo "== all tests, the window ones under an Xvfb server of their own"
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== the Debian source package, built as Debian's packagers build it"
tests/package/check_source_package.sh

# The real program built with the sanitizers, each in a build folder of its own.
scripts/window_sanitizers.sh
