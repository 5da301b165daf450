#!/usr/bin/env bash
# The seam between the shared platform code and the back ends. The shared
# code defines every function that graphics.h, services.h and backend_calls.h
# declare, and no back end defines any of them; every back end defines what
# backend.h lists, and the shared code none of it; and no back end defines
# any function of the shared code's own (a rule of its kept a second time).
# With --template, the template back end's objects (one of the back ends)
# call every function of backend_calls.h that the shared code does not call
# itself: a new back end that starts from it sees the whole seam.
# Usage: seam_check.sh [--template "OBJECTS"] SEAM_DIR "SHARED_OBJECTS" "BACK_END_OBJECTS"...
# (each list of object files separated by semicolons, as CMake gives it, or
# @FILE for a file holding such a list: a build folder's own, made at build time).
# NM names the symbol lister when it is not nm (emscripten's emnm for wasm objects).
set -euo pipefail
export LC_ALL=C

template=""
if [ "${1:-}" = --template ]; then
    template=${2:-}
    shift 2
fi
[ $# -ge 3 ] || { echo "usage: seam_check.sh [--template OBJECTS] SEAM_DIR SHARED_OBJECTS BACK_END_OBJECTS..." >&2; exit 2; }
seam=$1
shared=$2
shift 2

# The names of the functions declared at the top level of these headers.
declared() {
    grep -hE '^[A-Za-z[][^/]*\b[A-Za-z_][A-Za-z0-9_]*\(' "$@" |
        sed -E 's/^([^(]*[ *&])?([A-Za-z_][A-Za-z0-9_]*)\(.*$/\2/' | sort -u
}

errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
# The functions these objects define, as plain names: with KINDS "TtWw"
# every one, with "T" only those of their own that the linker sees. A symbol
# lister that cannot read them (GNU nm given wasm objects) fails the check
# with its own words.
defined() {
    local objects listing list=$1
    [[ $list != @* ]] || list=$(<"${list#@}")
    IFS=';' read -r -a objects <<<"$list"
    if ! listing=$("${NM:-nm}" -C --defined-only "${objects[@]}" 2>"$errors"); then
        echo "FAIL: ${NM:-nm} could not list the functions of the objects:" >&2
        cat "$errors" >&2
        return 1
    fi
    awk -v kinds="$2" 'index(kinds, $2) { $1 = ""; $2 = ""; print }' <<<"$listing" |
        sed -E 's/^ +//; s/(\[abi:[^]]*\])?\(.*$//' | sort -u
}

called=$(declared "$seam/graphics.h" "$seam/services.h" "$seam/backend_calls.h")
supplied=$(declared "$seam/backend.h")
count=$(printf '%s\n' "$called" | grep -c .)
[ "$count" -ge 30 ] || { echo "FAIL: only $count functions found in graphics.h, services.h and backend_calls.h" >&2; exit 1; }
[ "$(printf '%s\n' "$supplied" | grep -c .)" -ge 8 ] || { echo "FAIL: too few functions found in backend.h" >&2; exit 1; }

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

shared_defined=$(defined "$shared" TtWw) || exit 1
shared_own=$(defined "$shared" T)
for name in $called; do
    grep -qx "$name" <<<"$shared_defined" || fail "the shared code does not define $name"
done
for name in $supplied; do
    ! grep -qx "$name" <<<"$shared_defined" || fail "the shared code defines $name, which a back end supplies"
done
for objects in "$@"; do
    back_end_defined=$(defined "$objects" TtWw) || exit 1
    [ -n "$back_end_defined" ] || fail "no functions in $objects"
    for name in $supplied; do
        grep -qx "$name" <<<"$back_end_defined" || fail "a back end does not define $name, in: $objects"
    done
    for name in $(comm -12 <(printf '%s\n' "$shared_own") <(defined "$objects" T)); do
        fail "a back end defines $name, which the shared code owns, in one of: $objects"
    done
    for name in $called; do
        ! grep -qx "$name" <<<"$back_end_defined" || fail "a back end defines $name, in one of: $objects"
    done
done
# The functions these objects call that none of them defines.
undefined() {
    local objects list=$1
    [[ $list != @* ]] || list=$(<"${list#@}")
    IFS=';' read -r -a objects <<<"$list"
    "${NM:-nm}" -C --undefined-only "${objects[@]}" 2>"$errors" |
        awk '$1 == "U" { $1 = ""; print }' | sed -E 's/^ +//; s/(\[abi:[^]]*\])?\(.*$//' | sort -u
}
if [ -n "$template" ]; then
    template_calls=$(undefined "$template")
    shared_calls=$(undefined "$shared")
    for name in $(declared "$seam/backend_calls.h"); do
        grep -qx "$name" <<<"$shared_calls" || grep -qx "$name" <<<"$template_calls" ||
            fail "the template back end does not call $name, in: $template"
    done
fi
[ "$failures" -eq 0 ] || exit 1
echo "$count functions of graphics.h, services.h and backend_calls.h and every function of its own: defined by the" \
     "shared code, by no back end; backend.h's by every back end"
