#!/usr/bin/env bash
# Builds the game and makes its Debian package, megachow_VERSION_ARCH.deb, in
# the top folder, ready for `apt-get install ./megachow_*.deb`.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh package
scripts/build_game.sh
rm -rf build-run/package
cpack -G DEB --config build-run/CPackConfig.cmake -B build-run/package >build-run/cpack.log 2>&1 ||
  { cat build-run/cpack.log >&2; exit 1; }
for deb in build-run/package/megachow_*.deb; do
  mv "$deb" .
  echo "Made ./${deb##*/}"
done
