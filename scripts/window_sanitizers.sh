#!/usr/bin/env bash
# Builds the real program with the sanitizers, each kind in a build folder of
# its own, and plays it under Xvfb and in a headless sway: one short whole
# game on X (the prompt, a level screen, play, Escape) and the Wayland tests,
# built with AddressSanitizer and UndefinedBehaviorSanitizer; then the window
# tests, the same game and the Wayland tests built with ThreadSanitizer. A
# report fails the run: each game that ends must end with status 0 (1 where
# its display is taken away) and nothing more on standard error.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
short_game='ProgramEnd.ShortWholeGame*'

echo "== one short game of the real program and the Wayland tests, built with AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-sanitize-window -DCMAKE_BUILD_TYPE=Debug -DMEGACHOW_SANITIZE=ON -DMEGACHOW_BENCH=OFF >/dev/null
cmake --build build-sanitize-window -j "$jobs" --target megachow e2e_tests wayland_tests wayland_pointer sdl_leak >/dev/null
# The system libraries' leaks, with those marked for SDL 2.32 only where it
# is the SDL, and those marked for Wayland only in the Wayland runs
# (tests/lsan_system_libraries.supp says why). The paths in quotes: the
# checkout's may hold a blank.
suppressions=$(mktemp)
wayland_suppressions=$(mktemp)
trap 'rm -f "$suppressions" "$wayland_suppressions"' EXIT
sed '/^# sdl-2\.32: /d; /^# wayland: /d' tests/lsan_system_libraries.supp >"$suppressions"
sdl_version=$(pkg-config --modversion sdl2)
if dpkg --compare-versions "$sdl_version" ge 2.27 && dpkg --compare-versions "$sdl_version" lt 2.32.50; then
  sed -n 's/^# sdl-2\.32: //p' tests/lsan_system_libraries.supp >>"$suppressions"
fi
cp "$suppressions" "$wayland_suppressions"
sed -n 's/^# wayland: //p' tests/lsan_system_libraries.supp >>"$wayland_suppressions"
lsan_suppressions="suppressions='$suppressions':print_suppressions=0"
# A leak of ours made through SDL is still reported with them.
leak_report=$(LSAN_OPTIONS="$lsan_suppressions" build-sanitize-window/tests/sdl_leak 2>&1 || true)
if [[ "$leak_report" != *"ERROR: LeakSanitizer: detected memory leaks"* ]]; then
  echo "window_sanitizers.sh: a surface made through SDL and never freed was not reported" >&2
  exit 1
fi
LSAN_OPTIONS="$lsan_suppressions" \
  scripts/with_xvfb.sh build-sanitize-window/tests/e2e_tests --gtest_filter="$short_game" --gtest_brief=1
# On Wayland SDL's renderer loads Mesa's GL through libEGL, and unloads it at
# the end, before LeakSanitizer looks: the blocks Mesa still holds would then
# be of an "unknown module", which no suppression can name. Preloaded (the
# sanitizer's own library first, as it must be), Mesa stays, and what it
# holds is still reachable from it.
MEGACHOW_GAME_PRELOAD="$(gcc -print-file-name=libasan.so) $(ldconfig -p | awk '/libEGL_mesa.so.0 .*x86-64/ {print $NF; exit}') /usr/lib/x86_64-linux-gnu/dri/swrast_dri.so" \
  LSAN_OPTIONS="suppressions='$wayland_suppressions':print_suppressions=0" build-sanitize-window/tests/wayland_tests --gtest_brief=1

echo "== the window tests, one short game and the Wayland tests, built with ThreadSanitizer"
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMEGACHOW_THREAD_SANITIZE=ON -DMEGACHOW_BENCH=OFF >/dev/null
cmake --build build-tsan -j "$jobs" --target megachow window_tests e2e_tests wayland_tests wayland_pointer >/dev/null
# atexit_sleep_ms=0: no second's sleep at the end, which would outlast the
# one second a game has to end once its compositor is lost.
export TSAN_OPTIONS="halt_on_error=1:atexit_sleep_ms=0:suppressions='$PWD/tests/tsan_system_libraries.supp'"
scripts/with_xvfb.sh build-tsan/tests/window_tests --gtest_brief=1
scripts/with_xvfb.sh build-tsan/tests/e2e_tests --gtest_filter="$short_game" --gtest_brief=1
build-tsan/tests/wayland_tests --gtest_brief=1
