#!/usr/bin/env bash
# The game as a user installs it: `cmake --install` into a fresh prefix, and
# the Debian package made by cpack and unpacked into a fresh root, each
# checked for its files, its desktop entry and its manual page; the package
# also for its name, its fields and lintian's verdict.
# Usage: tests/package/check_package.sh BUILD_DIR VERSION
set -euo pipefail

[ $# -eq 2 ] || { echo "usage: check_package.sh BUILD_DIR VERSION" >&2; exit 2; }
build=$(cd "$1" && pwd)
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

for tool in cpack dpkg-deb desktop-file-validate mandoc man file lintian; do
    command -v "$tool" >/dev/null || { echo "check_package: $tool is missing (scripts/setup.sh test installs it)" >&2; exit 1; }
done

icon_sizes="32 48 64 128 256"
icons() {
    for size in $icon_sizes; do echo "share/icons/hicolor/${size}x${size}/apps/megachow.png"; done
}

# The files under a prefix are exactly these.
expect_files() {
    local prefix=$1 what=$2
    shift 2
    local found wanted
    found=$(cd "$prefix" && find . -type f -printf '%P\n' | sort)
    wanted=$(printf '%s\n' "$@" | sort)
    [ "$found" = "$wanted" ] || fail "$what holds other files than expected:"$'\n'"$(diff <(echo "$wanted") <(echo "$found") | sed -n 's/^[<>]/  &/p')"
}

# The program, the desktop entry, the icons and the manual page under a prefix.
check_installed() {
    local prefix=$1 manual=$2 what=$3
    # With no display it starts, says why it cannot open its window and ends with 1.
    local status=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$prefix/games/megachow" </dev/null >/dev/null 2>"$work/run.log" || status=$?
    [ "$status" -eq 1 ] && grep -q "cannot open the game window" "$work/run.log" ||
        fail "$what: games/megachow without a display ended with $status: $(cat "$work/run.log")"
    local entry=$prefix/share/applications/megachow.desktop
    desktop-file-validate "$entry" >"$work/validate.log" 2>&1 && ! [ -s "$work/validate.log" ] ||
        fail "$what: desktop-file-validate: $(cat "$work/validate.log")"
    for key in 'Exec=megachow' 'Icon=megachow' 'Terminal=false' 'Categories=Game;ArcadeGame;'; do
        grep -qxF "$key" "$entry" || fail "$what: the desktop entry lacks $key"
    done
    for size in $icon_sizes; do
        file -b "$prefix/share/icons/hicolor/${size}x${size}/apps/megachow.png" | grep -q "^PNG image data, $size x $size," ||
            fail "$what: the ${size}x${size} icon is no $size x $size PNG"
    done
    mandoc -T lint -W warning "$prefix/$manual" >"$work/lint.log" 2>&1 || fail "$what: mandoc: $(cat "$work/lint.log")"
    MANWIDTH=80 man --warnings -l "$prefix/$manual" 2>"$work/man.log" >"$work/man.txt" && ! [ -s "$work/man.log" ] ||
        fail "$what: man --warnings: $(cat "$work/man.log")"
    for section in NAME SYNOPSIS DESCRIPTION 'EXIT STATUS' FILES; do
        grep -qx "$section" "$work/man.txt" || fail "$what: the manual page has no $section section"
    done
}

echo "== cmake --install into a fresh prefix"
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
expect_files "$prefix" "the installed prefix" games/megachow share/applications/megachow.desktop \
    share/man/man6/megachow.6 share/doc/megachow/README.md share/doc/megachow/LICENSE $(icons)
check_installed "$prefix" share/man/man6/megachow.6 "installed"

echo "== cpack -G DEB, unpacked into a fresh root"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; exit 1; }
deb=$work/package/megachow_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { fail "no package $(basename "$deb"); cpack made: $(cd "$work/package" && ls ./*.deb)"; exit 1; }
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package's section is not games"
dpkg-deb -f "$deb" Depends | grep -q 'libsdl2-2\.0-0' || fail "the package does not depend on SDL2: $(dpkg-deb -f "$deb" Depends)"
root=$work/root
dpkg-deb -x "$deb" "$root"
expect_files "$root" "the package" usr/games/megachow usr/share/applications/megachow.desktop \
    usr/share/man/man6/megachow.6.gz usr/share/doc/megachow/README.md usr/share/doc/megachow/LICENSE \
    usr/share/doc/megachow/copyright usr/share/doc/megachow/changelog.gz $(icons | sed 's|^|usr/|')
check_installed "$root/usr" share/man/man6/megachow.6.gz "packaged"
grep -q "Public Domain" "$root/usr/share/doc/megachow/copyright" || fail "the copyright file does not say where the font comes from"

echo "== lintian"
lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 ||
    fail "lintian reports errors or warnings: $(grep -v '^running with root privileges' "$work/lintian.log")"

[ "$failures" -eq 0 ] || { echo "check_package: $failures failures" >&2; exit 1; }
echo "check_package: the installed files and the package are as they should be"
