#!/usr/bin/env bash
# The seam between the shared platform code and the back ends: every function
# that graphics.h and services.h declare is defined by the shared code, and
# none by a back end, which supplies only what backend.h lists.
# Usage: seam_check.sh PLATFORM_DIR "SHARED_OBJECTS" "BACK_END_OBJECTS"...
# (each list of object files separated by semicolons, as CMake gives it).
# NM names the symbol lister when it is not nm (emscripten's emnm for wasm objects).
set -euo pipefail

[ $# -ge 3 ] || { echo "usage: seam_check.sh PLATFORM_DIR SHARED_OBJECTS BACK_END_OBJECTS..." >&2; exit 2; }
platform=$1
shared=$2
shift 2

# The names of the functions declared at the top level of the two headers.
names=$(grep -hE '^[A-Za-z[][^/]*\b[A-Za-z_][A-Za-z0-9_]*\(' "$platform/graphics.h" "$platform/services.h" |
    sed -E 's/^([^(]*[ *&])?([A-Za-z_][A-Za-z0-9_]*)\(.*$/\2/' | sort -u)
count=$(printf '%s\n' "$names" | grep -c .)
[ "$count" -ge 20 ] || { echo "FAIL: only $count functions found in graphics.h and services.h" >&2; exit 1; }

errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
# The functions these objects define, as plain names. A symbol lister that
# cannot read them (GNU nm given wasm objects) fails the check with its own words.
defined() {
    local objects listing
    IFS=';' read -r -a objects <<<"$1"
    if ! listing=$("${NM:-nm}" -C --defined-only "${objects[@]}" 2>"$errors"); then
        echo "FAIL: ${NM:-nm} could not list the functions of the objects:" >&2
        cat "$errors" >&2
        return 1
    fi
    awk '$2 ~ /^[TtWw]$/ { $1 = ""; $2 = ""; print }' <<<"$listing" |
        sed -E 's/^ +//; s/(\[abi:[^]]*\])?\(.*$//' | sort -u
}

failures=0
shared_defined=$(defined "$shared") || exit 1
for name in $names; do
    grep -qx "$name" <<<"$shared_defined" || { echo "FAIL: the shared code does not define $name" >&2; failures=$((failures + 1)); }
done
for objects in "$@"; do
    back_end_defined=$(defined "$objects") || exit 1
    [ -n "$back_end_defined" ] || { echo "FAIL: no functions in $objects" >&2; failures=$((failures + 1)); }
    for name in $names; do
        if grep -qx "$name" <<<"$back_end_defined"; then
            echo "FAIL: a back end defines $name, in one of: $objects" >&2
            failures=$((failures + 1))
        fi
    done
done
[ "$failures" -eq 0 ] || exit 1
echo "$count functions of graphics.h and services.h: defined by the shared code, by no back end"
