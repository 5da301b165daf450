#!/usr/bin/env bash
# The release lanes: the parts of the test command (scripts/test.sh) that a
# Debian release after Debian 12 can change, each release in a chroot of its
# own: Debian 13 (trixie) and Debian unstable (sid, whose SDL2 is
# sdl2-compat over SDL 3).
#
# A release brings its own compiler, SDL, X and Wayland libraries, sway,
# Mesa, emscripten, Python and packaging tools; so each lane runs the native
# build with every window test (native), the scripted tests under the
# sanitizers of that compiler (sanitized), the browser edition built with
# that emscripten, under node and in chromium (web-node, chromium), the
# serve command under that Python (serve) and the packages built and checked
# with that release's debhelper and lintian (source-package). Left to the
# host: the fuzzers (what they try is the same code on every release),
# Firefox ESR and WebKitGTK (Debian follows the same upstream releases of
# both on each, and the release's emscripten is played in chromium), and the
# real program built with the sanitizers (our own memory and threads, the
# same code everywhere; what the lanes found there before was all in the
# system's libraries).
#
# Each chroot is made once per machine with debootstrap (a minimal base and
# what scripts/setup.sh test installs there), kept in
# /var/cache/megachow-releases/RELEASE (MEGACHOW_RELEASES_CACHE), and
# brought up to date whenever the packages the set-up names change (and with
# MEGACHOW_RELEASES_REFRESH=1). The host's own package sources are never
# touched: each chroot has its release's. The checkout is copied into the
# chroot, into a folder whose name holds a blank, as a player's may; a file
# whose content is unchanged since the last copy keeps its date there, so
# that the chroot's build folders, which stay, build only what changed.
#
# A lane whose release cannot be set up (a package of unstable that does not
# install that day) says so and is skipped; a test that fails in a lane
# fails the command.
# Usage: scripts/test_releases.sh [RELEASE...]   (default: trixie sid)
# MEGACHOW_LANE_COMMAND runs another command than the lane's parts of
# scripts/test.sh in each chroot's copy of the checkout (e.g. "bash" for a
# shell there, or "scripts/test.sh" for every part).
set -euo pipefail
cd "$(dirname "$0")/.."
source=$(pwd)

[ "$(id -u)" -eq 0 ] || { echo "test_releases: the chroots need root (debootstrap, chroot, mount)" >&2; exit 1; }
scripts/setup.sh releases

cache=${MEGACHOW_RELEASES_CACHE:-/var/cache/megachow-releases}
mirror=${MEGACHOW_RELEASES_MIRROR:-http://deb.debian.org/debian}
# Inside each chroot, where the copy of the checkout lies.
checkout="/srv/megachow checkout"
lane_command="scripts/test.sh native sanitized web-node chromium serve source-package"
releases=("$@")
[ ${#releases[@]} -gt 0 ] || releases=(trixie sid)

# The mounts of the chroot being used, the last made first in the list.
mounted=()
unmount_all() {
    local point status=0
    for point in "${mounted[@]}"; do
        umount "$point" || { echo "test_releases: could not unmount $point" >&2; status=1; }
    done
    mounted=()
    return $status
}
trap unmount_all EXIT
trap 'exit 130' INT TERM

mount_into() {  # mount_into ROOT: what the tests need of /proc, /sys and /dev
    local root=$1
    mount -t proc proc "$root/proc" && mounted=("$root/proc" "${mounted[@]}")
    mount -t sysfs sysfs "$root/sys" && mounted=("$root/sys" "${mounted[@]}")
    # The host's device nodes, its graphics cards among them where it has
    # any; the tests draw with Mesa's software renderers there as on the host.
    mount --bind /dev "$root/dev" && mounted=("$root/dev" "${mounted[@]}")
    mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts" && mounted=("$root/dev/pts" "${mounted[@]}")
    mount -t tmpfs -o mode=1777 shm "$root/dev/shm" && mounted=("$root/dev/shm" "${mounted[@]}")
}

# A host behind a proxy that inspects TLS names the proxy's certificate
# authority for Node.js in NODE_EXTRA_CA_CERTS; npm in a chroot (the browser
# tests' packages) trusts what npm on the host trusts.
node_authorities=/etc/ssl/megachow-host-node-authorities.crt

in_chroot() {  # in_chroot ROOT COMMAND...: a clean environment, as a root login has it
    local root=$1 extra=()
    shift
    if [ -n "${NODE_EXTRA_CA_CERTS:-}" ] && [ -f "$NODE_EXTRA_CA_CERTS" ]; then
        # A fresh minimal chroot has no /etc/ssl until ca-certificates is in.
        mkdir -p "$root${node_authorities%/*}"
        cp "$NODE_EXTRA_CA_CERTS" "$root$node_authorities" || return 1
        extra=(NODE_EXTRA_CA_CERTS=$node_authorities)
    fi
    chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
        LANG=C.UTF-8 TERM=dumb DEBIAN_FRONTEND=noninteractive "${extra[@]}" "$@"
}

# What the set-up installs in a release, as the chroot's stamp: a change of
# the list remakes its packages.
packages_stamp() {
    cat scripts/setup.sh debian/control | sha256sum | cut -d' ' -f1
}

# make_chroot RELEASE: the chroot made or brought up to date; fails when the
# release cannot be set up.
make_chroot() {
    local release=$1 root=$cache/$1
    if [ ! -f "$root/.megachow-base" ]; then
        echo "== $release: making the chroot in $root (debootstrap --variant=minbase)"
        rm -rf "$root.new"
        mkdir -p "$cache"
        debootstrap --variant=minbase "$release" "$root.new" "$mirror" >"$cache/$release.debootstrap.log" 2>&1 ||
            { echo "test_releases: debootstrap $release failed: $(tail -5 "$cache/$release.debootstrap.log")" >&2; return 1; }
        # No package's service starts inside the chroot.
        printf '#!/bin/sh\nexit 101\n' >"$root.new/usr/sbin/policy-rc.d"
        chmod +x "$root.new/usr/sbin/policy-rc.d"
        # Unstable's index on a mirror can be older than its validity date:
        # an expired index is not a reason to stop.
        if [ "$release" = sid ]; then
            echo 'Acquire::Check-Valid-Until "false";' >"$root.new/etc/apt/apt.conf.d/80megachow-valid-until"
        fi
        rm -rf "$root"
        mv "$root.new" "$root"
        touch "$root/.megachow-base"
    fi
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    local stamp
    stamp=$(packages_stamp)
    if [ "$(cat "$root/.megachow-packages" 2>/dev/null)" != "$stamp" ] || [ -n "${MEGACHOW_RELEASES_REFRESH:-}" ]; then
        echo "== $release: installing what scripts/setup.sh test names"
        copy_checkout "$root"
        in_chroot "$root" apt-get -qq update &&
            in_chroot "$root" apt-get -y -qq -o Dpkg::Use-Pty=0 dist-upgrade >/dev/null &&
            in_chroot "$root" "$checkout/scripts/setup.sh" test >"$cache/$release.setup.log" 2>&1 ||
            { echo "test_releases: scripts/setup.sh test failed in $release: $(tail -5 "$cache/$release.setup.log")" >&2; return 1; }
        echo "$stamp" >"$root/.megachow-packages"
    fi
}

# copy_checkout ROOT: the checkout's files (what git tracks, and what it
# would, without the build folders) made the chroot's copy: a file whose
# content is the same keeps its date, so that the chroot's own build
# folders, which stay, build only what changed.
copy_checkout() {
    local target=$1$checkout staging
    staging=$(mktemp -d)
    if git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git -C "$source" ls-files -z --cached --others --exclude-standard |
            (cd "$source" && xargs -0 -r sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh) |
            tar -C "$source" --null -T - -cf - | tar -C "$staging" -xf -
    else
        tar -C "$source" --exclude='./build*' --exclude='./megachow_*.deb' --exclude='./tests/web/node_modules' \
            -cf - . | tar -C "$staging" -xf -
    fi
    mkdir -p "$target"
    # By content, not by date: a fresh clone's files are all new.
    rsync -rlpc --delete --exclude='/build*' --exclude='/tests/web/node_modules' "$staging/" "$target/"
    rm -rf "$staging"
}

# The processes whose root is the chroot: "PID COMMAND" a line.
processes_in() {
    local root=$1 process
    for process in /proc/[0-9]*; do
        [ "$(readlink "$process/root" 2>/dev/null)" = "$root" ] || continue
        echo "${process#/proc/} $(tr '\0' ' ' <"$process/cmdline" 2>/dev/null)"
    done
}

failed=()
skipped=()
for release in "${releases[@]}"; do
    started=$SECONDS
    if ! make_chroot "$release"; then
        if [ "$release" = sid ]; then
            echo "== $release: SKIPPED: unstable cannot be set up today (see above)"
            skipped+=("$release")
            continue
        fi
        failed+=("$release (set-up)")
        continue
    fi
    root=$cache/$release
    copy_checkout "$root"
    mount_into "$root"
    echo "== $release: ${MEGACHOW_LANE_COMMAND:-$lane_command} in the chroot ($(in_chroot "$root" sh -c '. /etc/os-release; echo "$PRETTY_NAME"'))"
    if in_chroot "$root" bash -c "cd \"$checkout\" && ${MEGACHOW_LANE_COMMAND:-$lane_command}"; then
        echo "== $release: passed in $((SECONDS - started)) s"
    else
        echo "== $release: FAILED after $((SECONDS - started)) s"
        failed+=("$release")
    fi
    # Each test ends what it starts: a process still running in the chroot
    # is a fault of the lane, named, and ended by its id before the unmounting.
    left=$(processes_in "$root")
    if [ -n "$left" ]; then
        echo "== $release: FAILED: left running in the chroot:"$'\n'"$left"
        failed+=("$release (processes left running)")
        for pid in $(cut -d' ' -f1 <<<"$left"); do kill -KILL "$pid" 2>/dev/null || true; done
        sleep 1
    fi
    unmount_all
done

[ ${#skipped[@]} -eq 0 ] || echo "test_releases: skipped, as they could not be set up: ${skipped[*]}"
[ ${#failed[@]} -eq 0 ] || { echo "test_releases: FAILED: ${failed[*]}" >&2; exit 1; }
echo "test_releases: every lane passed: ${releases[*]}"
