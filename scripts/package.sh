#!/usr/bin/env bash
# Makes the game's Debian package, megachow_VERSION_ARCH.deb, in the top
# folder, ready for `apt-get install ./megachow_*.deb`. It is the package
# Debian's packagers build: the source package that `dpkg-source -b` makes
# (debian/source/options says what stays out), unpacked, and built from
# debian/rules by `dpkg-buildpackage -b -us -uc` (binary only, unsigned).
#
# In a git checkout the source package is made of a fresh clone, so that it
# holds the files git tracks and nothing else: the last commit, with the
# changes to tracked files not yet committed (`git stash create`, which
# changes neither the working tree, nor the index, nor any branch or stash).
# Files git does not track are left out, and named. Outside git (an unpacked
# source package, the release lanes' copy of a checkout) it is made of the
# folder itself.
#
# Everything is made in build-package/ (the clone, the source package, the
# unpacked source with dpkg-buildpackage's build folder, the logs), made
# afresh each time.
# Usage: scripts/package.sh [FOLDER]
# With a FOLDER (absent or empty), everything is made there instead and the
# package stays there, beside the other files dpkg-buildpackage makes.
set -euo pipefail

if [ $# -gt 1 ]; then echo "usage: scripts/package.sh [FOLDER]" >&2; exit 2; fi
if [ $# -eq 1 ]; then
    mkdir -p "$1"
    folder=$(cd "$1" && pwd -P)
    [ -z "$(ls -A "$folder")" ] || { echo "package: $folder is not empty" >&2; exit 2; }
fi
cd "$(dirname "$0")/.."
source=$(pwd -P)
if [ $# -eq 0 ]; then
    folder=$source/build-package
    rm -rf "$folder"
    mkdir "$folder"
fi

scripts/setup.sh package

version=$(dpkg-parsechangelog -l debian/changelog -S Version)
arch=$(dpkg --print-architecture)

if [ "$(git rev-parse --show-toplevel 2>/dev/null)" = "$source" ]; then
    commit=$(git stash create)
    if [ -n "$commit" ]; then
        echo "package: the uncommitted changes to these tracked files are in the package:" >&2
        git diff --name-only HEAD | sed 's/^/  /' >&2
    else
        commit=$(git rev-parse --verify HEAD)
    fi
    untracked=$(git ls-files --others --exclude-standard)
    if [ -n "$untracked" ]; then
        echo "package: git does not track these files, which are left out of the package:" >&2
        echo "$untracked" | sed 's/^/  /' >&2
    fi
    tree=$folder/checkout
    git clone --quiet --no-checkout "$source" "$tree"
    git -C "$tree" fetch --quiet origin "$commit"
    git -C "$tree" checkout --quiet --detach "$commit"
else
    tree=$source
fi

echo "== the source package, dpkg-source -b"
(cd "$folder" && dpkg-source -b "$tree") >"$folder/source.log" 2>&1 || { cat "$folder/source.log" >&2; exit 1; }
(cd "$folder" && dpkg-source -x "megachow_$version.dsc" "megachow-$version") >>"$folder/source.log" 2>&1 ||
    { cat "$folder/source.log" >&2; exit 1; }

echo "== the binary package, dpkg-buildpackage -b -us -uc"
build_options=${DEB_BUILD_OPTIONS:-}
case " $build_options " in *" parallel="*) ;; *) build_options="$build_options parallel=$(nproc)" ;; esac
(cd "$folder/megachow-$version" && DEB_BUILD_OPTIONS=${build_options# } dpkg-buildpackage -b -us -uc) \
    >"$folder/buildpackage.log" 2>&1 || { tail -40 "$folder/buildpackage.log" >&2; exit 1; }
deb=$folder/megachow_${version}_$arch.deb
[ -f "$deb" ] || { echo "package: dpkg-buildpackage made no ${deb##*/}" >&2; exit 1; }

if [ $# -eq 0 ]; then
    cp "$deb" "$source/"
    echo "Made ./${deb##*/}"
else
    echo "Made $deb"
fi
