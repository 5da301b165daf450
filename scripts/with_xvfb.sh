#!/usr/bin/env bash
# Runs a command with DISPLAY set to a fresh Xvfb server of its own, which is
# ended afterwards. Usage: scripts/with_xvfb.sh COMMAND [ARGS...]
set -euo pipefail

xvfb=$(dirname "$0")/xvfb.sh
work=$(mktemp -d)
trap '"$xvfb" stop "$work"' EXIT
"$xvfb" start "$work"
"$xvfb" run "$work" "$@"
