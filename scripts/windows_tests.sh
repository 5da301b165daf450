#!/usr/bin/env bash
# The test command's Windows part: the Windows edition cross-built
# (scripts/windows.sh --tests), its program file checked as Windows reads it
# (tests/windows/check_exe.py), the zip unpacked, and under Debian's Wine, in
# a prefix made here and removed afterwards, on an Xvfb of its own: the
# scripted tests, then the unzipped program played by the end-to-end tests
# (tests/e2e, built natively in build-windows-e2e/ to start it through
# tests/windows/wine_game.sh) with synthetic X input, its window's pixels read
# back, and its message box when the window cannot open
# (tests/windows/message_box_test.cpp). Usage: scripts/windows_tests.sh [--build|--run] [CTEST_NAME]
set -euo pipefail
cd "$(dirname "$0")/.."
checkout=$PWD
step=${1:-all}
name=${2:-}

# The end-to-end cases that hold for a Windows window under Wine. Those left
# out are of Linux's own display: X visuals and their depths, a lost X
# display, a window manager's own fullscreen or its death while the window
# is fullscreen (on Windows its own window manager keeps fullscreen, and
# never ends), a window the X server is asked to make huge, and the focus
# taken away by another X client (docs/window.md says what differs). The
# flood of a thousand Alt+Enter stays X11's: under Wine each of its 2000
# events goes through Wine's server first, which on a busy machine took
# longer than the tests' patience (the rule it checks is the shared code's).
cases='GameWindow.*:Prompt.*:StartScreen.*:Play.*:PetaBlast.*:ProgramEnd.*:OpeningSize.*:ScaledWindow.*'
cases+=':CloseButton.*:KeyQueue.*:KeyFlood.*:SettledInput.AModifierHeldThroughAClickEndsOnlyThatScreen'
cases+=':Fullscreen.AltEnter*Waiting*:Fullscreen.AltEnterSwitches*:Fullscreen.F11*'
cases+=':BareServerFullscreen.F11OnABareServer*:OwnScreenRun.OnA320By240Screen*'
cases+=':OwnScreenRun.AltTabWithTheGameTheOnlyWindowLeavesTheStartScreenWaiting:IconSizes.*'

if [ "$step" = all ] || [ "$step" = --build ]; then
    scripts/setup.sh windows-test
    scripts/windows.sh --tests
    cmake -S . -B build-windows-e2e -DCMAKE_BUILD_TYPE=Release -DMEGACHOW_BENCH=ON \
        -DMEGACHOW_E2E_PROGRAM="$checkout/tests/windows/wine_game.sh" >/dev/null
    cmake --build build-windows-e2e -j "$(nproc)" --target e2e_tests windows_message_box_test
fi
[ "$step" = all ] || [ "$step" = --run ] || exit 0

version=$(sed -n 's/^project(megachow VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
tests/windows/check_exe.py build-windows/megachow.exe "$version"

source scripts/wine_prefix.sh
unzip -q "megachow-$version-windows-x64.zip" -d "$work"
export MEGACHOW_WINDOWS_PROGRAM=$work/megachow-$version-windows-x64/megachow.exe
for file in README.txt licences/SDL2.txt licences/mingw-w64-runtime.txt licences/gcc-runtime.txt; do
    [ -s "$work/megachow-$version-windows-x64/$file" ] || { echo "windows_tests.sh: the zip has no $file" >&2; exit 1; }
done

# The prefix is made on the tests' display, as Wine makes it for a player.
run_on_xvfb() {
    "$checkout/scripts/with_xvfb.sh" bash -c 'wine wineboot -i >/dev/null 2>&1 && "$@"' wine_tests "$@"
}
echo "== the scripted tests under Wine"
(cd build-windows-tests/tests && run_on_xvfb wine ./scripted_tests.exe --gtest_brief=1 --gtest_filter="${name:-*}")
echo "== the unzipped program under Wine, played end to end"
run_on_xvfb build-windows-e2e/tests/e2e_tests --gtest_brief=1 --gtest_filter="${GTEST_FILTER:-$cases}"
echo "== a window that cannot open, under Wine: its message box"
run_on_xvfb build-windows-e2e/tests/windows_message_box_test --gtest_brief=1
