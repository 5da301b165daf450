#!/usr/bin/env bash
# Installs the Debian packages that a step needs, when any is missing.
# Usage: scripts/setup.sh run|test|bench|package|web
# As root it runs apt-get itself; otherwise it prints the one line to run.
set -euo pipefail

run_packages="cmake make g++ pkg-config libsdl2-dev libpng-dev seabios"
package_packages="$run_packages dpkg-dev file"
test_packages="$package_packages googletest libgtest-dev libbenchmark-dev xvfb xauth openbox sway wtype grim libwayland-bin libwayland-dev librust-wayland-protocols-dev libgl1-mesa-dri libegl-mesa0 libx11-dev libxtst-dev libxfixes-dev libxdamage-dev vgabios clang libclang-rt-14-dev desktop-file-utils appstream devscripts lintian mandoc man-db"
bench_packages="$run_packages libbenchmark-dev xvfb xauth libx11-dev libxtst-dev libxdamage-dev"
# The browser edition: emscripten builds it (the font still comes from seabios);
# its icons are drawn natively, with libpng.
web_packages="cmake make emscripten seabios g++ libpng-dev"
# Its tests: GoogleTest's source for em++; chromium and WebKitGTK (under
# Xvfb) driven from Python, whose Pillow reads their screenshots; Firefox ESR
# driven by puppeteer-core from npm (tests/web/package.json), which npm
# installs below without downloading a browser. npm itself where no node
# installation brings one.
web_test_packages="$web_packages googletest vgabios chromium chromium-driver python3-selenium python3-pil firefox-esr webkit2gtk-driver xvfb xauth"
command -v npm >/dev/null || web_test_packages="$web_test_packages npm"

case "${1:-}" in
  run) wanted=$run_packages ;;
  test) wanted="$test_packages $web_test_packages" ;;
  bench) wanted=$bench_packages ;;
  package) wanted=$package_packages ;;
  web) wanted=$web_packages ;;
  *) echo "usage: scripts/setup.sh run|test|bench|package|web" >&2; exit 2 ;;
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
apt-get update -qq
# shellcheck disable=SC2086
apt-get install -y -qq --no-install-recommends $missing
node_packages "$1"
