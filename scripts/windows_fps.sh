#!/usr/bin/env bash
# The Windows edition's frame rate at 500 kilotwerps under Wine against the
# native Linux build's, in the same run: the frame timing (bench/frame_timing.cpp,
# Frame/500), both optimised alike, cross-built in build-windows-tests/ and
# natively in build-windows-e2e/, run in turn three times each in a Wine
# prefix made here and removed afterwards. Prints each run's frames a second
# and the ratio of the medians. Usage: scripts/windows_fps.sh
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/windows_tests.sh --build >/dev/null
cmake --build build-windows-e2e -j "$(nproc)" --target frame_timing >/dev/null

source scripts/wine_prefix.sh
wine wineboot -i >/dev/null 2>&1

frames_a_second() { awk '/^Frame\/500/ {printf "%.0f\n", 1e9 / $2}'; }
native=()
windows=()
for run in 1 2 3; do
    native+=("$(build-windows-e2e/bench/frame_timing | frames_a_second)")
    windows+=("$(wine build-windows-tests/bench/frame_timing.exe | tr -d '\r' | frames_a_second)")
    echo "run $run: native ${native[-1]} frames/s, Windows under Wine ${windows[-1]} frames/s"
done
median() { printf '%s\n' "$@" | sort -n | sed -n 2p; }
echo "medians: native $(median "${native[@]}"), Windows under Wine $(median "${windows[@]}");" \
    "ratio $(awk -v w="$(median "${windows[@]}")" -v n="$(median "${native[@]}")" 'BEGIN {printf "%.2f", w / n}')"
