#!/usr/bin/env bash
# Builds and runs the tests, in parts, each building what it needs first:
#   native             the unit and scripted-game tests, the seam checks, the
#                      real window under Xvfb servers and a headless sway of
#                      their own, and the binary package (build/)
#   sanitized          the scripted tests built with AddressSanitizer and
#                      UndefinedBehaviorSanitizer (build-sanitize/)
#   fuzz               the fuzzers of the typed input and the text, 8 s each
#   web-node           the scripted tests built with emscripten, under node
#   chromium           the browser edition in a headless chromium
#   firefox            ... in Firefox ESR
#   webkit             ... in WebKitGTK, under Xvfb
#   serve              the serve command
#   source-package     the Debian source package, as Debian's packagers build it
#   window-sanitizers  the real program built with the sanitizers, played
#   windows            the Windows edition, cross-built, checked and played
#                      under Wine on Xvfb (build-windows*/)
#
# Usage: scripts/test.sh [PART...]          every part, or the ones named
#        scripts/test.sh --repeat N PART [NAME [CASES]]
# --repeat runs one part's tests N times over, for the hunt of a test that
# fails only now and then, and says how many runs passed. NAME picks tests
# as the part's runner reads it: a ctest regular expression (native,
# sanitized, web-node), a unittest name pattern (chromium, webkit, serve), a
# test name pattern of node's (firefox) or a GoogleTest filter of the scripted
# tests (windows). CASES is a GoogleTest filter for
# the test processes that run many cases, e.g. native e2e_tests 'Play.*'.
set -euo pipefail
cd "$(dirname "$0")/.."

all_parts=(native sanitized fuzz web-node chromium firefox webkit serve source-package window-sanitizers windows)
repeat=""
if [ "${1:-}" = --repeat ]; then
    repeat=${2:-}
    case "$repeat" in '' | *[!0-9]* | 0) echo "usage: scripts/test.sh --repeat N PART [NAME [CASES]]" >&2; exit 2 ;; esac
    shift 2
    [ $# -ge 1 ] && [ $# -le 3 ] || { echo "usage: scripts/test.sh --repeat N PART [NAME [CASES]]" >&2; exit 2; }
    parts=("$1")
    name=${2:-}
    cases=${3:-}
else
    parts=("$@")
    [ ${#parts[@]} -gt 0 ] || parts=("${all_parts[@]}")
    name=""
    cases=""
fi
for part in "${parts[@]}"; do
    [[ " ${all_parts[*]} " == *" $part "* ]] ||
        { echo "test.sh: no part '$part'; the parts: ${all_parts[*]}" >&2; exit 2; }
done

scripts/setup.sh test
jobs=$(nproc)
# GoogleTest reads its filter from the environment too: the cases of a test
# process that runs many (the window's, the game program's).
[ -z "$cases" ] || export GTEST_FILTER=$cases

# Each part's build, then its tests, which may be run again (--repeat).
built_web=""
build_part() {
    case "$1" in
        native)
            cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
            cmake --build build -j "$jobs" ;;
        sanitized)
            cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DMEGACHOW_SANITIZE=ON -DMEGACHOW_WINDOW=OFF \
                -DMEGACHOW_BENCH=OFF >/dev/null
            cmake --build build-sanitize -j "$jobs" ;;
        web-node) scripts/web_tests.sh --build ;;
        windows) scripts/windows_tests.sh --build ;;
        chromium | firefox | webkit | serve)
            [ -n "$built_web" ] || scripts/web.sh
            built_web=1 ;;
    esac
}

run_part() {
    case "$1" in
        native)
            ctest --test-dir build --output-on-failure -j "$jobs" ${name:+-R "$name"} ;;
        sanitized)
            ctest --test-dir build-sanitize --output-on-failure -j "$jobs" ${name:+-R "$name"} ;;
        fuzz) scripts/fuzz.sh 8 ;;
        web-node) scripts/web_tests.sh --run ${name:+-R "$name"} ;;
        chromium) tests/web/browser_test.py ${name:+-k "$name"} ;;
        firefox) node --test ${name:+--test-name-pattern="$name"} tests/web/firefox_test.mjs ;;
        webkit) scripts/with_xvfb.sh tests/web/webkit_test.py ${name:+-k "$name"} ;;
        serve) tests/web/serve_test.py ${name:+-k "$name"} ;;
        source-package) tests/package/check_source_package.sh ;;
        window-sanitizers) scripts/window_sanitizers.sh ;;
        windows) scripts/windows_tests.sh --run "$name" ;;
    esac
}

if [ -n "$repeat" ]; then
    part=${parts[0]}
    build_part "$part"
    passed=0
    failed=0
    for run in $(seq 1 "$repeat"); do
        echo "== $part${name:+ $name}${cases:+ $cases}: run $run of $repeat"
        if run_part "$part"; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
    done
    echo "test.sh: $part${name:+ $name}${cases:+ $cases}, $repeat runs:"
    echo "$passed passed, $failed failed"
    [ "$failed" -eq 0 ]
    exit
fi

times=()
for part in "${parts[@]}"; do
    started=$SECONDS
    echo "== $part"
    build_part "$part"
    run_part "$part"
    times+=("$part $((SECONDS - started)) s")
done
echo "test.sh: every part passed, in $SECONDS s: $(IFS=,; echo "${times[*]}" | sed 's/,/, /g')"
