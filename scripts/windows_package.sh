#!/usr/bin/env bash
# Packs the Windows edition: megachow-VERSION-windows-x64.zip in the top
# folder, holding one folder of the same name with the program (SDL and the
# C++ runtime linked in), the players' README and the licences of everything
# in the program: the game's, SDL's, the mingw-w64 runtime's and GCC's
# runtime libraries'. Usage: scripts/windows_package.sh BUILD_FOLDER SDL_PREFIX
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
sdl=$2

version=$(sed -n 's/^project(megachow VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name=megachow-$version-windows-x64
stage=$build/package/$name
rm -rf "$build/package"
mkdir -p "$stage/licences"
cp "$build/megachow.exe" "$stage/"
x86_64-w64-mingw32-strip "$stage/megachow.exe"
# Windows' own Notepad reads either line ending; CRLF for any other editor of theirs.
sed 's/$/\r/' dist/windows/README.txt >"$stage/README.txt"
sed 's/$/\r/' LICENSE >"$stage/licences/megachow.txt"
sed 's/$/\r/' "$sdl/share/licenses/SDL2/LICENSE.txt" >"$stage/licences/SDL2.txt"
sed 's/$/\r/' /usr/share/doc/mingw-w64-common/copyright >"$stage/licences/mingw-w64-runtime.txt"
sed 's/$/\r/' /usr/share/doc/gcc-mingw-w64-x86-64-posix-runtime/copyright >"$stage/licences/gcc-runtime.txt"
rm -f "$name.zip"
(cd "$build/package" && TZ=UTC zip -q -X -9 -r "$OLDPWD/$name.zip" "$name")
echo "The Windows edition: $name.zip ($(du -k --apparent-size "$name.zip" | cut -f1) KB)"
