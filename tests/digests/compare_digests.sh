#!/usr/bin/env bash
# Plays the table's answers and the whole games natively and in wasm under
# node (game_digests.cpp) and fails at the first frame whose game record
# differs, naming its answer and frame.
# Usage: compare_digests.sh NATIVE-PROGRAM NODE WASM-PROGRAM.js TABLE OUTPUT-FOLDER
set -euo pipefail
native=$1 node=$2 wasm=$3 table=$4 out=$5
mkdir -p "$out"
"$native" "$table" >"$out/native.txt"
"$node" "$wasm" "$table" >"$out/wasm.txt"
frames=$(grep -c '^[0-9]' "$out/native.txt")
cases=$(grep -c '^case ' "$out/native.txt")
if cmp -s "$out/native.txt" "$out/wasm.txt"; then
    echo "the same game natively and in wasm: $cases games, $frames frames"
    exit 0
fi
# The first line that differs, and the case it belongs to.
# (cmp names the line; where one output ends early, the next line of the longer.)
line=$( (cmp "$out/native.txt" "$out/wasm.txt" 2>&1 || true) | grep -o 'line [0-9]*' | head -1 | cut -d' ' -f2)
[ -n "$line" ] || line=1
echo "native and wasm differ at line $line of $out/native.txt and $out/wasm.txt:"
head -n "$line" "$out/native.txt" | grep '^case ' | tail -1
echo "  native: $(sed -n "${line}p" "$out/native.txt")"
echo "  wasm:   $(sed -n "${line}p" "$out/wasm.txt")"
exit 1
