#!/usr/bin/env bash
# SDL 2 for the Windows edition: Debian's own source package of the newest
# SDL 2 release the Debian mirror carries whole, cross-built with mingw-w64
# (cmake/WindowsToolchain.cmake) as a static library with only what the game
# uses (video and events; no audio, joysticks, OpenGL ES or Vulkan). Built
# once per machine in MEGACHOW_WINDOWS_CACHE (/var/cache/megachow-windows,
# outside every checkout so that all share it) and used again while the pin
# below and this script are unchanged. Prints the prefix SDL is installed in.
#
# The source comes through a private apt configuration whose only list is one
# deb-src line of the pinned release: the machine's own package sources and
# lists are neither read nor changed.
#
# Usage: scripts/windows_sdl.sh    (progress on standard error, the prefix on standard output)
set -euo pipefail
cd "$(dirname "$0")/.."
checkout=$PWD

# The pin: Debian's version of the source package, the release whose index
# lists it, and the SHA-256 of its .dsc (which holds the checksums of the
# tarballs, which dpkg-source checks as it unpacks them). Unstable's index
# names 2.32.10+dfsg-8, but the mirror does not hold its .dsc; trixie's
# 2.32.4+dfsg-1 is the newest it holds whole.
sdl_version=2.32.4+dfsg-1
sdl_suite=trixie
sdl_dsc_sha256=b2259e51d2953963d4f81e4b9028d85ffa646d2ac2a657ae19cefc3589d961e7
mirror=http://deb.debian.org/debian

cache=${MEGACHOW_WINDOWS_CACHE:-/var/cache/megachow-windows}
prefix=$cache/sdl2-$sdl_version
stamp=$prefix/built-from
wanted="$sdl_version $sdl_dsc_sha256 $(sha256sum scripts/windows_sdl.sh cmake/WindowsToolchain.cmake | cut -d' ' -f1 | tr '\n' ' ')"

mkdir -p "$cache"
exec 9>"$cache/.lock"
flock 9  # one build at a time; the others wait for it and use it
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$wanted" ]; then
    echo "$prefix"
    exit 0
fi

work=$(mktemp -d "$cache/.work.XXXXXX")
trap 'rm -rf "$work"' EXIT
echo "windows_sdl.sh: building SDL $sdl_version for Windows in $prefix" >&2

# apt with a state of its own: one list, its own lists and cache folders.
mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/source"
echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror $sdl_suite main" >"$work/apt/sources.list"
private_apt=(-o "Dir::Etc::SourceList=$work/apt/sources.list" -o Dir::Etc::SourceParts=/nonexistent
    -o "Dir::State::Lists=$work/apt/lists" -o "Dir::Cache=$work/apt/cache" -o APT::Sandbox::User=root)
apt-get "${private_apt[@]}" update >&2
(cd "$work/source" && apt-get "${private_apt[@]}" source --download-only "libsdl2=$sdl_version" >&2)
dsc=$work/source/libsdl2_${sdl_version#*:}.dsc
echo "$sdl_dsc_sha256  $dsc" | sha256sum --check --quiet >&2 ||
    { echo "windows_sdl.sh: $dsc is not the pinned one" >&2; exit 1; }
# The .dsc's signature is the uploader's, whose key is not on the machine:
# the pinned checksum stands in for it.
dpkg-source --no-check -x "$dsc" "$work/sdl" >&2

cmake -S "$work/sdl" -B "$work/build" -DCMAKE_TOOLCHAIN_FILE="$checkout/cmake/WindowsToolchain.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$work/prefix" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_AUDIO=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF \
    -DSDL_VULKAN=OFF -DSDL_OPENGLES=OFF -DSDL_DIRECTX=OFF -DSDL_RENDER_D3D=OFF -DSDL_WASAPI=OFF >&2
cmake --build "$work/build" -j "$(nproc)" >&2
cmake --install "$work/build" >&2
cp "$work/sdl/LICENSE.txt" "$work/prefix/LICENSE-SDL.txt"
echo "$wanted" >"$work/prefix/built-from"
rm -rf "$prefix"
mv "$work/prefix" "$prefix"
echo "$prefix"
