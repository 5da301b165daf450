#!/usr/bin/env bash
# Builds the real program with the sanitizers, each kind in a build folder of
# its own, and plays it under Xvfb: one short whole game (the prompt, a level
# screen, play, Escape) built with AddressSanitizer and UndefinedBehavior-
# Sanitizer; then the window tests and the same game built with
# ThreadSanitizer. A report fails the run: the game must end with status 0
# and nothing on standard error.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
short_game='ProgramEnd.ShortWholeGame*'

echo "== one short game of the real program, built with AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-sanitize-window -DCMAKE_BUILD_TYPE=Debug -DMEGACHOW_SANITIZE=ON -DMEGACHOW_BENCH=OFF >/dev/null
cmake --build build-sanitize-window -j "$jobs" --target megachow e2e_tests >/dev/null
# The system libraries' leaks, with those marked for SDL 2.32 only where it
# is the SDL (tests/lsan_system_libraries.supp says why). The path in quotes:
# the checkout's may hold a blank.
suppressions=$(mktemp)
trap 'rm -f "$suppressions"' EXIT
sed '/^# sdl-2\.32: /d' tests/lsan_system_libraries.supp >"$suppressions"
sdl_version=$(pkg-config --modversion sdl2)
if dpkg --compare-versions "$sdl_version" ge 2.27 && dpkg --compare-versions "$sdl_version" lt 2.32.50; then
  sed -n 's/^# sdl-2\.32: //p' tests/lsan_system_libraries.supp >>"$suppressions"
fi
LSAN_OPTIONS="suppressions='$suppressions':print_suppressions=0" \
  scripts/with_xvfb.sh build-sanitize-window/tests/e2e_tests --gtest_filter="$short_game" --gtest_brief=1

echo "== the window tests and one short game, built with ThreadSanitizer"
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMEGACHOW_THREAD_SANITIZE=ON -DMEGACHOW_BENCH=OFF >/dev/null
cmake --build build-tsan -j "$jobs" --target megachow window_tests e2e_tests >/dev/null
export TSAN_OPTIONS=halt_on_error=1
scripts/with_xvfb.sh build-tsan/tests/window_tests --gtest_brief=1
scripts/with_xvfb.sh build-tsan/tests/e2e_tests --gtest_filter="$short_game" --gtest_brief=1
