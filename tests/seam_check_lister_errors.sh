#!/usr/bin/env bash
# The seam check given an object its symbol lister cannot read (as GNU nm
# cannot read wasm): it fails, and what it prints names the object and
# carries the lister's own complaint, rather than failing with no word.
# Usage: seam_check_lister_errors.sh SEAM_CHECK SEAM_DIR NM
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: seam_check_lister_errors.sh SEAM_CHECK SEAM_DIR NM" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "not an object file" >"$work/unreadable.o"
status=0
NM=$3 "$1" "$2" "$work/unreadable.o" "$work/unreadable.o" >"$work/out.txt" 2>&1 || status=$?
# What the lister itself says of that file.
"$3" -C --defined-only "$work/unreadable.o" >/dev/null 2>"$work/lister.txt" || true
[ -s "$work/lister.txt" ] || { echo "FAIL: $3 said nothing of an unreadable object" >&2; exit 1; }
[ "$status" -eq 1 ] || { echo "FAIL: the seam check ended with $status, not 1: $(cat "$work/out.txt")" >&2; exit 1; }
grep -qF "$(head -1 "$work/lister.txt")" "$work/out.txt" ||
    { echo "FAIL: the seam check did not show the lister's words ($(head -1 "$work/lister.txt")): $(cat "$work/out.txt")" >&2; exit 1; }
echo "the seam check shows the lister's error: $(head -1 "$work/lister.txt")"
