#!/usr/bin/env bash
# Cross-builds the Windows edition (make windows): SDL from its cached build
# (scripts/windows_sdl.sh), the game with mingw-w64 into build-windows/
# (cmake/WindowsToolchain.cmake), optimised, and packs
# megachow-VERSION-windows-x64.zip in the top folder (scripts/windows_package.sh).
# With --tests, also the scripted tests and the frame timing, in
# build-windows-tests/, which the test command's Windows part runs under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh windows
sdl=$(scripts/windows_sdl.sh)
jobs=$(nproc)
cross=(-DCMAKE_TOOLCHAIN_FILE=cmake/WindowsToolchain.cmake -DCMAKE_FIND_ROOT_PATH="$sdl" -DCMAKE_BUILD_TYPE=Release)

cmake -S . -B build-windows "${cross[@]}" -DMEGACHOW_TESTS=OFF -DMEGACHOW_BENCH=OFF >/dev/null
cmake --build build-windows -j "$jobs" --target megachow
if [ "${1:-}" = --tests ]; then
    cmake -S . -B build-windows-tests "${cross[@]}" -DMEGACHOW_WINDOW=OFF >/dev/null
    cmake --build build-windows-tests -j "$jobs" --target scripted_tests frame_timing
fi
scripts/windows_package.sh build-windows "$sdl"
