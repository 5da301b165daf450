#!/usr/bin/env bash
# The Debian source package, as Debian's packagers build it: a copy of the
# checkout (in a folder whose name holds a blank), its build dependencies
# checked against what is installed (scripts/setup.sh installs them, read
# from debian/control), `dpkg-buildpackage -us -uc` making the source
# package and the binary one, lintian clean on both, and the binary package
# the same as the one `make package` makes there: the same files, fields and
# dependencies.
# Usage: tests/package/check_source_package.sh
set -euo pipefail
source=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

for tool in dpkg-buildpackage dpkg-checkbuilddeps dh lintian dpkg-deb; do
    command -v "$tool" >/dev/null || { echo "check_source_package: $tool is missing (scripts/setup.sh test installs it)" >&2; exit 1; }
done

version=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)
tree="$work/source of megachow/megachow-$version"
mkdir -p "$tree"
if git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    (cd "$source" && git ls-files -z --cached --others --exclude-standard |
        xargs -0 -r sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh |
        tar --null -T - -cf -) | tar -C "$tree" -xf -
else
    tar -C "$source" --exclude='./build*' --exclude='./megachow_*.deb' --exclude='./tests/web/node_modules' -cf - . |
        tar -C "$tree" -xf -
fi
cd "$tree"

echo "== dpkg-checkbuilddeps: what debian/control names is installed"
dpkg-checkbuilddeps >"$work/builddeps.log" 2>&1 || fail "the build dependencies are not installed: $(cat "$work/builddeps.log")"

echo "== make package"
scripts/package.sh >"$work/package.log" 2>&1 || { cat "$work/package.log" >&2; exit 1; }
arch=$(dpkg --print-architecture)
made=$tree/megachow_${version}_$arch.deb
[ -f "$made" ] || { echo "FAIL: make package made no $(basename "$made")" >&2; exit 1; }
mv "$made" "$work/made-by-make-package.deb"
rm -rf build-run

echo "== dpkg-buildpackage -us -uc"
DEB_BUILD_OPTIONS="parallel=$(nproc)" dpkg-buildpackage -us -uc >"$work/buildpackage.log" 2>&1 ||
    { tail -40 "$work/buildpackage.log" >&2; exit 1; }
built="$work/source of megachow/megachow_${version}_$arch.deb"
changes="$work/source of megachow/megachow_${version}_$arch.changes"
[ -f "$built" ] || { echo "FAIL: dpkg-buildpackage made no $(basename "$built")" >&2; exit 1; }

echo "== lintian on the source package and the binary one"
lintian --fail-on error,warning "$changes" >"$work/lintian.log" 2>&1 ||
    fail "lintian reports errors or warnings: $(grep -v '^running with root privileges' "$work/lintian.log")"

echo "== the same package as make package's"
# The files, with their modes (folders, whose lists the two tools write
# differently, and sizes, which the two compilers' runs need not share, aside).
contents() { dpkg-deb -c "$1" | awk '$1 !~ /^d/ { print $1, $6 }' | sort; }
diff <(contents "$work/made-by-make-package.deb") <(contents "$built") >"$work/contents.diff" ||
    fail "the two packages hold different files (< make package, > dpkg-buildpackage):"$'\n'"$(cat "$work/contents.diff")"
# Each field, the dependencies as a set.
field() { dpkg-deb -f "$1" "$2" | tr ',' '\n' | sed 's/^ *//' | sort; }
for name in Package Version Architecture Section Priority Maintainer Depends Description; do
    [ "$(field "$work/made-by-make-package.deb" "$name")" = "$(field "$built" "$name")" ] ||
        fail "the packages' $name differ: make package: $(dpkg-deb -f "$work/made-by-make-package.deb" "$name"); dpkg-buildpackage: $(dpkg-deb -f "$built" "$name")"
done

[ "$failures" -eq 0 ] || { echo "check_source_package: $failures failures" >&2; exit 1; }
echo "check_source_package: dpkg-buildpackage builds the package make package makes, lintian clean"
