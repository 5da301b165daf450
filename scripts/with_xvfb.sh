#!/usr/bin/env bash
# Runs a command with DISPLAY set to a fresh Xvfb server of its own, which is
# ended afterwards. Usage: scripts/with_xvfb.sh COMMAND [ARGS...]
set -euo pipefail

work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null || true; rm -rf "$work"' EXIT

# Xvfb writes its display number once it is ready; wait at most 10 s for it.
for _ in $(seq 1 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || { echo "with_xvfb: Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; }
  sleep 0.1
done
[ -s "$work/display" ] || { echo "with_xvfb: Xvfb did not start within 10 s" >&2; exit 1; }

DISPLAY=":$(tr -d '[:space:]' <"$work/display")" "$@"
