#!/usr/bin/env bash
# Builds the libFuzzer fuzzers in build-fuzz and runs each for some seconds.
# Usage: scripts/fuzz.sh [seconds-per-target]   (default 10)
# Each fuzzer starts from the seeds in fuzz/corpus/<target>, copied into
# build-fuzz/corpus/<target>, where what it finds stays for the next run;
# the repository's seeds are never written to. Fails on any finding, which
# is kept in build-fuzz/findings/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-10}
case "$seconds" in
  '' | *[!0-9]* | 0) echo "usage: scripts/fuzz.sh [seconds-per-target]" >&2; exit 2 ;;
esac

scripts/setup.sh test
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DMEGACHOW_FUZZ=ON \
  -DMEGACHOW_WINDOW=OFF -DMEGACHOW_TESTS=OFF -DMEGACHOW_BENCH=OFF >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target megachow_fuzzers >/dev/null

echo "== fuzzers of the typed input and the text, ${seconds} s each"
failed=0
for target in parse_number typed_line print_text; do
  corpus=build-fuzz/corpus/$target
  findings=build-fuzz/findings/$target
  log=build-fuzz/fuzz_$target.log
  mkdir -p "$corpus" "$findings"
  for seed in fuzz/corpus/"$target"/*; do
    [ -e "$corpus/${seed##*/}" ] || cp "$seed" "$corpus/"
  done
  if build-fuzz/fuzz/fuzz_$target -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
       -artifact_prefix="$findings/" "$corpus" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
    echo "fuzz $target: ${seconds} s, ${runs:-?} runs, ${rate:-?} runs/s, no finding"
  else
    failed=1
    finding=$(ls -t "$findings" | head -n 1)
    echo "fuzz $target: FINDING within ${seconds} s; the log is $log"
    grep -E 'FUZZ PROPERTY BROKEN|ERROR: |runtime error|SUMMARY' "$log" | head -n 5 | sed 's/^/  /' || true
    echo "  run it again with: build-fuzz/fuzz/fuzz_$target $findings/$finding"
  fi
done
exit "$failed"
