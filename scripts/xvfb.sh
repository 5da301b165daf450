#!/usr/bin/env bash
# An Xvfb server kept in a folder of its own: its display number, its process
# and its log. The window tests' CTest fixture starts and stops it, and each
# test that needs it runs under it; scripts/with_xvfb.sh does all three.
# Usage: scripts/xvfb.sh start DIR     starts a server, once it is ready
#        scripts/xvfb.sh run DIR CMD   runs CMD with DISPLAY set to it
#        scripts/xvfb.sh stop DIR      ends it and removes DIR
set -euo pipefail

action=${1:-}
dir=${2:-}
[ -n "$dir" ] || { echo "usage: scripts/xvfb.sh start|run|stop DIR [COMMAND...]" >&2; exit 2; }

# Whether the process runs: an ended server is gone, or a zombie until the
# init process gets round to it.
running() {
    local state
    state=$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null) && [ "$state" != Z ]
}

stop() {
    local pid=""
    [ -s "$dir/pid" ] && pid=$(cat "$dir/pid")
    # Only the server itself: a number left from an earlier boot may be another process's.
    if [ -n "$pid" ] && tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -q '^Xvfb -displayfd'; then
        kill "$pid" 2>/dev/null || true
        for _ in $(seq 1 50); do
            running "$pid" || break
            sleep 0.1
        done
    fi
    rm -rf "$dir"
}

case "$action" in
    start)
        stop  # one left over from a run that was cut short
        mkdir -p "$dir"
        # Every stream goes to a file, so that whoever started this need not wait for the server.
        Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset \
            3>"$dir/display" >"$dir/xvfb.log" 2>&1 </dev/null &
        echo $! >"$dir/pid"
        # Xvfb writes its display number once it is ready; wait at most 10 s for it.
        for _ in $(seq 1 100); do
            [ -s "$dir/display" ] && exit 0
            running "$(cat "$dir/pid")" || break
            sleep 0.1
        done
        echo "xvfb: Xvfb did not start within 10 s:" >&2
        cat "$dir/xvfb.log" >&2
        stop
        exit 1
        ;;
    run)
        shift 2
        [ -s "$dir/display" ] || { echo "xvfb: no Xvfb started in $dir" >&2; exit 1; }
        DISPLAY=":$(tr -d '[:space:]' <"$dir/display")" exec "$@"
        ;;
    stop)
        stop
        ;;
    *)
        echo "usage: scripts/xvfb.sh start|run|stop DIR [COMMAND...]" >&2
        exit 2
        ;;
esac
