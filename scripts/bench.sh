#!/usr/bin/env bash
# Builds the frame benchmark optimised and runs it: five repetitions of each
# benchmark, medians compared with the cost of clearing a page, and Google
# Benchmark's JSON written to build-bench/frame_bench.json. Then the real game
# in an Xvfb window against the scripted back end at 500 kilotwerps, and the
# window's cost and latency in place at scale 1 and 3.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh bench
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DMEGACHOW_TESTS=OFF >/dev/null
cmake --build build-bench -j "$(nproc)" --target frame_bench megachow fps_compare window_cost

status=0
./build-bench/bench/frame_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_out=build-bench/frame_bench.json --benchmark_out_format=json || status=$?
echo "JSON: build-bench/frame_bench.json"
echo
scripts/with_xvfb.sh ./build-bench/bench/fps_compare ./build-bench/megachow || status=$?
echo
./build-bench/bench/window_cost ./build-bench/megachow || status=$?
exit "$status"
