#!/usr/bin/env bash
# The game as a user installs it: `cmake --install` into a user's ~/.local
# and, staged, into /usr/local, and the Debian package that `make package`
# makes (scripts/package.sh: dpkg-buildpackage, from the source package of a
# clone of the checkout) unpacked into a fresh root, each checked for its
# files, its desktop entry (the program it starts through a Debian user's
# PATH), its metainfo and its manual page; the ~/.local one removed again by
# scripts/uninstall.sh; the package also for its name, its fields, the
# hardening of its program and lintian's verdict.
# Usage: tests/package/check_package.sh BUILD_DIR VERSION APP_ID
set -euo pipefail

[ $# -eq 3 ] || { echo "usage: check_package.sh BUILD_DIR VERSION APP_ID" >&2; exit 2; }
build=$(cd "$1" && pwd)
version=$2
id=$3
source=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

for tool in dpkg-buildpackage dpkg-deb desktop-file-validate appstreamcli hardening-check readelf mandoc man file lintian; do
    command -v "$tool" >/dev/null || { echo "check_package: $tool is missing (scripts/setup.sh test installs it)" >&2; exit 1; }
done

# The PATH a Debian user logs in with.
user_path=$(sed -n 's/^ENV_PATH[[:space:]]*PATH=//p' /etc/login.defs)
[ -n "$user_path" ] || { echo "check_package: /etc/login.defs gives no ENV_PATH" >&2; exit 1; }

icon_sizes="32 48 64 128 256"
icons() {
    for size in $icon_sizes; do echo "share/icons/hicolor/${size}x${size}/apps/$id.png"; done
}
# The files of an install under a prefix, but the manual page, whose name
# the package changes, and the licence, which the package's copyright file holds.
installed_files() {
    echo games/megachow
    echo "share/applications/$id.desktop"
    echo "share/metainfo/$id.metainfo.xml"
    icons
    for file in README.md docs/screenshot.png docs/window.md docs/browser.md docs/building.md; do
        echo "share/doc/megachow/$file"
    done
}

# The files under a folder are exactly these.
expect_files() {
    local folder=$1 what=$2
    shift 2
    local found wanted
    found=$(cd "$folder" && find . -type f -printf '%P\n' | sort)
    wanted=$(printf '%s\n' "$@" | sort)
    [ "$found" = "$wanted" ] || fail "$what holds other files than expected:"$'\n'"$(diff <(echo "$wanted") <(echo "$found") | sed -n 's/^[<>]/  &/p')"
}

# The program that a desktop entry's Exec starts: its first word, unquoted
# as the desktop entry format says (in a value \\ is one backslash; in double
# quotes a backslash takes the next character as it is; %% is %).
exec_program() {
    local value word="" i=1 character
    value=$(sed -n 's/^Exec=//p' "$1")
    value=${value//\\\\/\\}
    if [ "${value:0:1}" = '"' ]; then
        while [ "$i" -lt "${#value}" ]; do
            character=${value:i:1}
            if [ "$character" = '\' ]; then
                word+=${value:i+1:1}
                i=$((i + 2))
                continue
            fi
            [ "$character" = '"' ] && break
            word+=$character
            i=$((i + 1))
        done
    else
        word=${value%% *}
    fi
    printf '%s' "${word//%%/%}"
}

# Where the menu finds the program the entry names: a full path as it is, a
# name in the folders of a Debian user's PATH. ROOT is where the system's /
# lies (empty for the real one).
menu_program() {
    local entry=$1 root=$2 program folder
    program=$(exec_program "$entry")
    case $program in
        '') ;;
        /*) if [ -x "$root$program" ]; then echo "$program"; fi ;;
        *)
            local IFS=:
            for folder in $user_path; do
                [ -x "$root$folder/$program" ] && { echo "$folder/$program"; return 0; }
            done ;;
    esac
    return 0
}

# The program, the desktop entry, the metainfo, the icons and the manual page
# under a prefix that lies at SYSTEM_PREFIX once in place under ROOT.
check_installed() {
    local root=$1 system_prefix=$2 manual=$3 what=$4
    local prefix=$root$system_prefix
    # With no display it starts, says why it cannot open its window and ends with 1.
    local status=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$prefix/games/megachow" </dev/null >/dev/null 2>"$work/run.log" || status=$?
    [ "$status" -eq 1 ] && grep -q "cannot open the game window" "$work/run.log" ||
        fail "$what: games/megachow without a display ended with $status: $(cat "$work/run.log")"
    local entry=$prefix/share/applications/$id.desktop
    desktop-file-validate "$entry" >"$work/validate.log" 2>&1 && ! [ -s "$work/validate.log" ] ||
        fail "$what: desktop-file-validate: $(cat "$work/validate.log")"
    for key in "Icon=$id" 'Terminal=false' 'Categories=Game;ArcadeGame;' 'StartupWMClass=megachow'; do
        grep -qxF "$key" "$entry" || fail "$what: the desktop entry lacks $key"
    done
    local started
    started=$(menu_program "$entry" "$root")
    [ "$started" = "$system_prefix/games/megachow" ] ||
        fail "$what: the menu entry's $(grep '^Exec=' "$entry") starts '${started:-nothing}' with PATH=$user_path, not $system_prefix/games/megachow"
    local metainfo=$prefix/share/metainfo/$id.metainfo.xml
    appstreamcli validate --pedantic --no-net "$metainfo" >"$work/appstream.log" 2>&1 &&
        ! grep -q '^ *[EWIP]:' "$work/appstream.log" ||
        fail "$what: appstreamcli validate: $(cat "$work/appstream.log")"
    grep -qF "<release version=\"$version\"" "$metainfo" || fail "$what: the metainfo has no release $version"
    for size in $icon_sizes; do
        file -b "$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png" | grep -q "^PNG image data, $size x $size," ||
            fail "$what: the ${size}x${size} icon is no $size x $size PNG"
    done
    grep -qF '](docs/screenshot.png)' "$prefix/share/doc/megachow/README.md" ||
        fail "$what: the README no longer shows docs/screenshot.png, which is installed beside it"
    # Its links to the players' documents lead to them (the developers' stay in the source).
    for linked in $(grep -o '](docs/[^)]*)' "$prefix/share/doc/megachow/README.md" | sed 's/^](//; s/)$//'); do
        case "$linked" in docs/testing.md | docs/benchmarks.md) continue ;; esac
        [ -f "$prefix/share/doc/megachow/$linked" ] || fail "$what: the README links to $linked, which is not installed"
    done
    mandoc -T lint -W warning "$prefix/$manual" >"$work/lint.log" 2>&1 || fail "$what: mandoc: $(cat "$work/lint.log")"
    MANWIDTH=80 man --warnings -l "$prefix/$manual" 2>"$work/man.log" >"$work/man.txt" && ! [ -s "$work/man.log" ] ||
        fail "$what: man --warnings: $(cat "$work/man.log")"
    for section in NAME SYNOPSIS DESCRIPTION 'THE WINDOW' 'EXIT STATUS' FILES; do
        grep -qx "$section" "$work/man.txt" || fail "$what: the manual page has no $section section"
    done
}

echo "== cmake --install into a user's ~/.local, and scripts/uninstall.sh"
# A home with a blank in its name, whose menu already holds another program.
home="$work/home of a player"
mkdir -p "$home/.local/share/applications"
printf '[Desktop Entry]\nType=Application\nName=Other\nExec=other\n' >"$home/.local/share/applications/other.desktop"
cmake --install "$build" --prefix "$home/.local" >/dev/null
expect_files "$home/.local" "~/.local" $(installed_files) share/doc/megachow/LICENSE share/man/man6/megachow.6 \
    share/applications/other.desktop
check_installed "" "$home/.local" share/man/man6/megachow.6 "~/.local"
"$source/scripts/uninstall.sh" "$build" >/dev/null
left=$(cd "$home" && find . -mindepth 1 -printf '%P\n' | sort)
[ "$left" = $'.local\n.local/share\n.local/share/applications\n.local/share/applications/other.desktop' ] ||
    fail "uninstalling left other than what was there before:"$'\n'"$left"

echo "== cmake --install into /usr/local, staged"
stage=$work/stage
DESTDIR=$stage cmake --install "$build" --prefix /usr/local >/dev/null
expect_files "$stage/usr/local" "/usr/local" $(installed_files) share/doc/megachow/LICENSE share/man/man6/megachow.6
check_installed "$stage" /usr/local share/man/man6/megachow.6 "/usr/local"

echo "== make package (scripts/package.sh), unpacked into a fresh root"
"$source/scripts/package.sh" "$work/package" >"$work/package.log" 2>&1 || { cat "$work/package.log" >&2; exit 1; }
deb=$work/package/megachow_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { fail "no package $(basename "$deb"); make package made: $(cd "$work/package" && ls ./*.deb)"; exit 1; }
# dpkg-buildpackage's build folder, with the program before it was stripped.
package_build=$(echo "$work/package/megachow-$version"/obj-*)
[ -x "$package_build/megachow" ] || { fail "dpkg-buildpackage left no build folder with the program in $work/package"; exit 1; }
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package's section is not games"
dpkg-deb -f "$deb" Depends | grep -q 'libsdl2-2\.0-0' || fail "the package does not depend on SDL2: $(dpkg-deb -f "$deb" Depends)"
# The font's glyphs are compiled in: the package names the source package,
# and its version, of the VGA BIOS image that the build read them from.
font_image=$(sed -n 's/^VGA_BIOS_IMAGE:FILEPATH=//p' "$package_build/CMakeCache.txt")
font_package=$(dpkg-query -S "$font_image" 2>/dev/null | cut -d: -f1) || true
font_source=$(dpkg-query -W -f='${source:Package} (= ${source:Version})' "$font_package" 2>/dev/null) || true
[ -n "$font_source" ] && [ "$(dpkg-deb -f "$deb" Static-Built-Using)" = "$font_source" ] ||
    fail "the package's Static-Built-Using is '$(dpkg-deb -f "$deb" Static-Built-Using)', the font's image $font_image is of '${font_source:-no package}'"
# The home page is the one the metainfo names.
homepage=$(sed -n 's|^ *<url type="homepage">\(.*\)</url>$|\1|p' "$source/dist/metainfo.xml.in")
[ -n "$homepage" ] && [ "$(dpkg-deb -f "$deb" Homepage)" = "$homepage" ] ||
    fail "the package's Homepage is '$(dpkg-deb -f "$deb" Homepage)', the metainfo's '${homepage:-none}'"
root=$work/root
dpkg-deb -x "$deb" "$root"
expect_files "$root/usr" "the package" $(installed_files) share/man/man6/megachow.6.gz \
    share/doc/megachow/copyright share/doc/megachow/changelog.gz
check_installed "$root" /usr share/man/man6/megachow.6.gz "packaged"
copyright=$root/usr/share/doc/megachow/copyright
grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" "$copyright" ||
    fail "the copyright file is not in Debian's machine-readable format"
grep -q "Public Domain" "$copyright" || fail "the copyright file does not say where the font comes from"
# The metainfo with the desktop entry and icons it names, as software centres read them.
appstreamcli validate-tree --no-net "$root" >"$work/tree.log" 2>&1 && ! grep -q '^ *[EW]:' "$work/tree.log" ||
    fail "appstreamcli validate-tree: $(cat "$work/tree.log")"

echo "== the packaged program's hardening"
program=$root/usr/games/megachow
hardening-check "$program" >"$work/hardening.log" 2>&1 || true
for check in 'Position Independent Executable' 'Stack protected' 'Fortify Source functions' 'Read-only relocations' \
             'Immediate binding'; do
    grep -q "^ $check: yes" "$work/hardening.log" || fail "hardening-check: $(grep "^ $check:" "$work/hardening.log")"
done
readelf -lW "$program" | grep -Eq 'GNU_STACK( +[^ ]+){5} +RW ' || fail "the packaged program's stack is executable"
# Stack-clash and control-flow protection leave no mark that a stripped
# program shows for sure (the mark of the latter needs C library start files
# built with it, which Debian 12's are not): the packaged program is the
# build's own, stripped, and each of the build's compile units says it was
# compiled with both (dpkg-buildflags always compiles with debug information,
# which dh_strip moves out of the packaged program into the -dbgsym package).
build_id() { readelf -n "$1" | sed -n 's/^ *Build ID: //p'; }
[ -n "$(build_id "$program")" ] && [ "$(build_id "$program")" = "$(build_id "$package_build/megachow")" ] ||
    fail "the packaged program is not $package_build/megachow"
# The link-time optimiser's own units ("GNU GIMPLE") carry the options of
# the functions they were given, which their producer does not list.
readelf --debug-dump=info "$package_build/megachow" 2>/dev/null | sed -n 's/.*DW_AT_producer.*: //p' |
    grep -v '^GNU GIMPLE ' >"$work/producers.txt" || true
[ -s "$work/producers.txt" ] || fail "$package_build/megachow says nothing of how it was compiled"
flags="-fstack-protector-strong -fstack-clash-protection"
case $(dpkg --print-architecture) in amd64 | i386) flags="$flags -fcf-protection" ;; esac
for flag in $flags; do
    ! grep -qv -e "$flag" "$work/producers.txt" || fail "a compile unit of the program was compiled without $flag"
done

echo "== lintian"
lintian --fail-on none --display-info --pedantic "$deb" >"$work/lintian.log" 2>&1 ||
    fail "lintian could not check the package: $(cat "$work/lintian.log")"
# Debian 12's lintian (2.116) does not know the Static-Built-Using field that
# its dpkg writes (1.21.3 and later), and warns of it as unknown; a lintian
# that lists the field among a package's own does not.
known_fields=/usr/share/lintian/data/fields/binary-fields
if [ -f "$known_fields" ] && ! grep -qx 'Static-Built-Using' "$known_fields"; then
    sed -i '/^W: megachow: unknown-field Static-Built-Using$/d' "$work/lintian.log"
fi
! grep -E '^[EW]: ' "$work/lintian.log" >"$work/lintian-faults.log" ||
    fail "lintian reports errors or warnings: $(cat "$work/lintian-faults.log")"
# Its information and pedantic notes are shown, not failed on.
grep -E '^[IP]: ' "$work/lintian.log" || true

[ "$failures" -eq 0 ] || { echo "check_package: $failures failures" >&2; exit 1; }
echo "check_package: the installed files and the package are as they should be"
