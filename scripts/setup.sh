#!/usr/bin/env bash
# Installs the Debian packages that a step needs, when any is missing.
# Usage: scripts/setup.sh run|test|bench|package|web|windows|windows-test|releases
# As root it runs apt-get itself; otherwise it prints the one line to run.
set -euo pipefail

# What the game's build needs is what its source package names, so the two
# cannot disagree: debian/control's Build-Depends (their names, without
# versions), with build-essential (make, g++, dpkg-dev), which every Debian
# package build has, and debhelper for debhelper-compat.
source_folder=$(cd "$(dirname "$0")/.." && pwd)
build_depends=$(sed -n '/^Build-Depends:/,/^[^[:space:]]/{/^Build-Depends:/{s/^Build-Depends://;p;};/^[[:space:]]/p;}' \
  "$source_folder/debian/control" | tr ',' '\n' | sed -E 's/\(.*\)//; s/\[.*\]//; s/[[:space:]]//g' | grep .)
run_packages="build-essential $(echo "$build_depends" | grep -vx 'debhelper-compat' | tr '\n' ' ')"
package_packages="$run_packages dpkg-dev file debhelper"
# The wlr virtual-pointer protocol, for the Wayland tests' pointer: Debian 12
# ships it with the Rust protocol crate, later releases in a crate of its own.
. /etc/os-release
if [ "${VERSION_CODENAME:-}" = bookworm ]; then wlr_protocols=librust-wayland-protocols-dev; else wlr_protocols=librust-wayland-protocols-wlr-dev; fi
# WebKitGTK's WebDriver: webkit2gtk-driver up to Debian 13, webkitgtk-webdriver after.
case "${VERSION_CODENAME:-}" in bookworm | trixie) webkit_driver=webkit2gtk-driver ;; *) webkit_driver=webkitgtk-webdriver ;; esac
# git for the source package test, which builds from a clone even where the
# checkout is a copy without one (the release lanes).
test_packages="$package_packages git googletest libgtest-dev libbenchmark-dev xvfb xauth openbox sway wtype grim libwayland-bin libwayland-dev $wlr_protocols libgl1-mesa-dri libegl-mesa0 libx11-dev libxtst-dev libxfixes-dev libxdamage-dev vgabios clang libclang-rt-dev desktop-file-utils appstream devscripts lintian mandoc man-db"
bench_packages="$run_packages libbenchmark-dev xvfb xauth libx11-dev libxtst-dev libxdamage-dev"
# The browser edition: emscripten builds it (the font still comes from seabios);
# its icons are drawn natively, with libpng.
web_packages="cmake make emscripten seabios g++ libpng-dev"
# Its tests: GoogleTest's source for em++; chromium and WebKitGTK (under
# Xvfb) driven from Python, whose Pillow reads their screenshots; Firefox ESR
# driven by puppeteer-core from npm (tests/web/package.json), which npm
# installs below without downloading a browser. npm itself where no node
# installation brings one.
web_test_packages="$web_packages googletest vgabios chromium chromium-driver python3-selenium python3-pil firefox-esr $webkit_driver xvfb xauth"
command -v npm >/dev/null || web_test_packages="$web_test_packages npm"
# The Windows edition: mingw-w64 (posix threads) and its resource compiler,
# dpkg-dev to unpack SDL's source package, the game's own build needs (the
# font from seabios, the icon drawn natively with libpng), zip; its tests:
# Debian's Wine (wine64 with the wine launcher), on Xvfb, GoogleTest's source
# to cross-build (and what the native end-to-end tests need, from test). The
# test command's Windows part asks for these itself, so that the release
# lanes, which do not run it, install no Wine.
windows_packages="cmake make g++ g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev dpkg-dev seabios libpng-dev zip"
windows_test_packages="$windows_packages wine wine64 googletest python3"
# The release lanes: the chroots of later Debian releases.
releases_packages="debootstrap rsync"

case "${1:-}" in
  run) wanted=$run_packages ;;
  test) wanted="$test_packages $web_test_packages" ;;
  bench) wanted=$bench_packages ;;
  package) wanted=$package_packages ;;
  web) wanted=$web_packages ;;
  windows) wanted=$windows_packages ;;
  windows-test) wanted="$test_packages $windows_test_packages" ;;
  releases) wanted=$releases_packages ;;
  *) echo "usage: scripts/setup.sh run|test|bench|package|web|windows|windows-test|releases" >&2; exit 2 ;;
esac

# The browser tests' npm packages, at the versions of tests/web/package-lock.json.
node_packages() {
  [ "$1" = test ] || return 0
  local folder
  folder=$(dirname "$0")/../tests/web
  # A copy of the lock file beside what it installed says that nothing has changed since.
  if ! cmp -s "$folder/package-lock.json" "$folder/node_modules/.installed-lock.json"; then
    echo "Installing the browser tests' npm packages (puppeteer-core)"
    PUPPETEER_SKIP_DOWNLOAD=1 npm ci --prefix "$folder" --no-audit --no-fund --loglevel=error
    cp "$folder/package-lock.json" "$folder/node_modules/.installed-lock.json"
  fi
}

missing=""
for package in $wanted; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing="$missing $package"
done
if [ -z "$missing" ]; then
  node_packages "$1"
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "megachow needs these Debian packages:$missing" >&2
  echo "Install them as root, then run this again:" >&2
  echo "  apt-get install -y --no-install-recommends$missing" >&2
  exit 1
fi

echo "Installing Debian packages:$missing"
export DEBIAN_FRONTEND=noninteractive
# Another apt (a second checkout's set-up, an upgrade) may hold the lock: wait for it.
apt-get -o DPkg::Lock::Timeout=600 update -qq
# shellcheck disable=SC2086
apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends $missing
node_packages "$1"
