#!/usr/bin/env bash
# Removes the game that the last `make install` (or `cmake --install BUILD`)
# put in place, from the record that install wrote: every file it installed,
# then each folder it made, once empty. A folder that was there before, or
# that now holds files of others, stays.
# Usage: scripts/uninstall.sh [BUILD_DIR]   (default build-run, where make install builds)
set -euo pipefail

build=${1:-$(cd "$(dirname "$0")/.." && pwd)/build-run}
record=$build/install_record.txt
[ -f "$record" ] || { echo "uninstall: no install to remove: $record is missing" >&2; exit 1; }

files=0
folders=0
kept=()
while IFS= read -r path; do
  case $path in
    '') ;;
    */)
      if [ -d "$path" ]; then
        if rmdir -- "$path" 2>/dev/null; then folders=$((folders + 1)); else kept+=("$path"); fi
      fi ;;
    *)
      if [ -e "$path" ] || [ -L "$path" ]; then
        rm -f -- "$path"
        files=$((files + 1))
      fi ;;
  esac
done <"$record"
rm -f -- "$record"

echo "Removed $files files and $folders folders"
for path in "${kept[@]}"; do echo "Kept $path: it holds files that are not the game's"; done
