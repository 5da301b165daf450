#!/usr/bin/env bash
# The Debian source package as a packager makes it: `dpkg-buildpackage -S`
# in a git clone of the checkout (in a folder whose name holds a blank),
# which also holds what a working checkout holds beside the source: its .git
# and, for each pattern of .gitignore, a file or folder it ignores (build
# folders, packages made, logs, the browser tests' npm packages). The tarball
# must hold the files git tracks and nothing else: no .git, nothing ignored,
# and every tracked file but those that dpkg-source leaves out of any source
# package (.gitignore). Its build dependencies must be installed
# (scripts/setup.sh installs them, read from debian/control), dpkg-source -x
# must unpack it, and lintian must find no error or warning in it.
#
# The clone is of the checkout's last commit with the uncommitted changes to
# tracked files (`git stash create`, which changes nothing in the checkout);
# files git does not track are not in it. Outside git (the release lanes'
# copy of a checkout) it is a clone of a repository made of the files git
# would track there.
# Usage: tests/package/check_source_package.sh
set -euo pipefail
source=$(cd "$(dirname "$0")/../.." && pwd -P)
work=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

for tool in git dpkg-buildpackage dpkg-checkbuilddeps dpkg-source dh lintian; do
    command -v "$tool" >/dev/null || { echo "check_source_package: $tool is missing (scripts/setup.sh test installs it)" >&2; exit 1; }
done

version=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)

echo "== a git clone of the checkout"
if [ "$(git -C "$source" rev-parse --show-toplevel 2>/dev/null)" = "$source" ]; then
    repository=$source
    commit=$(git -C "$source" stash create)
    [ -n "$commit" ] || commit=$(git -C "$source" rev-parse --verify HEAD)
else
    repository=$work/repository
    git init --quiet "$repository"
    git --git-dir="$repository/.git" --work-tree="$source" add --all
    git -C "$repository" -c user.name=megachow -c user.email=megachow@example.org commit --quiet -m "The checkout's files"
    commit=$(git -C "$repository" rev-parse --verify HEAD)
fi
parent="$work/source of megachow"
tree=$parent/megachow-$version
mkdir -p "$parent"
git clone --quiet --no-checkout "$repository" "$tree"
git -C "$tree" fetch --quiet origin "$commit"
git -C "$tree" checkout --quiet --detach "$commit"
[ -d "$tree/.git" ] || { echo "check_source_package: the clone has no .git" >&2; exit 1; }
git -C "$tree" ls-files | sort >"$work/tracked.txt"

# What a working checkout holds beside the source: for each pattern of
# .gitignore a name it matches (each * and ? made "planted"), at the top and,
# where the pattern holds anywhere, in tests/web too; a folder holding a file
# where the pattern names folders.
planted=()
while IFS= read -r pattern; do
    case $pattern in '' | '#'* | '!'*) continue ;; esac
    name=${pattern#/}
    folder=
    [ "${name%/}" = "$name" ] || folder=yes
    name=${name%/}
    name=${name//\*/planted}
    name=${name//\?/planted}
    places=("$name")
    case $pattern in /*) ;; *) places+=("tests/web/$name") ;; esac
    for place in "${places[@]}"; do
        if [ -n "$folder" ]; then
            mkdir -p "$tree/$place"
            echo planted >"$tree/$place/planted"
        else
            mkdir -p "$(dirname "$tree/$place")"
            echo planted >"$tree/$place"
        fi
        git -C "$tree" check-ignore --quiet "$place" ||
            fail "the planted $place does not match .gitignore's $pattern, as it was made to"
        planted+=("$place")
    done
done <"$tree/.gitignore"
[ ${#planted[@]} -gt 0 ] || fail "nothing was planted: .gitignore names nothing"

cd "$tree"
echo "== dpkg-checkbuilddeps: what debian/control names is installed"
dpkg-checkbuilddeps >"$work/builddeps.log" 2>&1 || fail "the build dependencies are not installed: $(cat "$work/builddeps.log")"

echo "== dpkg-buildpackage -S -us -uc"
dpkg-buildpackage -S -us -uc >"$work/buildpackage.log" 2>&1 || { tail -40 "$work/buildpackage.log" >&2; exit 1; }
dsc=$parent/megachow_$version.dsc
changes=$parent/megachow_${version}_source.changes
tarball=$(find "$parent" -maxdepth 1 -name "megachow_$version.tar.*" | head -1)
[ -f "$dsc" ] && [ -f "$changes" ] && [ -n "$tarball" ] ||
    { echo "FAIL: dpkg-buildpackage -S made no .dsc, _source.changes and tarball: $(ls "$parent")" >&2; exit 1; }
echo "$(basename "$tarball"): $(stat -c %s "$tarball") bytes"

echo "== the tarball holds the files git tracks, and nothing else"
tar -tf "$tarball" | sed 's|^[^/]*/||' | grep -v -e '/$' -e '^$' | sort >"$work/packed.txt"
comm -13 "$work/tracked.txt" "$work/packed.txt" >"$work/untracked.txt"
[ ! -s "$work/untracked.txt" ] ||
    fail "the tarball holds files git does not track:"$'\n'"$(sed 's/^/  /' "$work/untracked.txt" | head -20)"
# Tracked files may be missing only where dpkg-source leaves them out of any
# source package (its own patterns, which a bare tar-ignore keeps).
mapfile -t default_patterns < <(perl -MDpkg::Source::Package -e 'print "$_\n" for Dpkg::Source::Package::get_default_tar_ignore_pattern()')
[ ${#default_patterns[@]} -gt 0 ] || fail "dpkg-source's own patterns could not be read"
while IFS= read -r missing; do
    left_out_by_default=
    for pattern in "${default_patterns[@]}"; do
        # shellcheck disable=SC2053
        if [[ ${missing##*/} == $pattern || $missing == $pattern ]]; then left_out_by_default=yes; break; fi
    done
    [ -n "$left_out_by_default" ] || fail "the tarball lacks the tracked $missing"
done < <(comm -23 "$work/tracked.txt" "$work/packed.txt")

echo "== dpkg-source -x unpacks it"
(cd "$work" && dpkg-source -x "$dsc" unpacked) >"$work/unpack.log" 2>&1 ||
    fail "dpkg-source -x: $(cat "$work/unpack.log")"

echo "== lintian on the source package"
lintian --fail-on none --display-info --pedantic "$changes" >"$work/lintian.log" 2>&1 ||
    fail "lintian could not check the source package: $(cat "$work/lintian.log")"
! grep -E '^[EW]: ' "$work/lintian.log" >"$work/lintian-faults.log" ||
    fail "lintian reports errors or warnings: $(cat "$work/lintian-faults.log")"
# Its information and pedantic notes are shown, not failed on.
grep -E '^[IP]: ' "$work/lintian.log" || true

[ "$failures" -eq 0 ] || { echo "check_source_package: $failures failures" >&2; exit 1; }
echo "check_source_package: the source package holds the tracked files alone, lintian clean"
