#!/bin/sh
# The Windows edition as the end-to-end tests start a program: megachow.exe
# (MEGACHOW_WINDOWS_PROGRAM) under Wine, in the prefix of WINEPREFIX, with the
# process id the tests started (wine replaces itself with Wine's loader,
# whose id the window's _NET_WM_PID names). Standard error stays the game's.
#
# Wine's server keeps the desktop it made on the X display of its first
# program, and by default stays for three seconds after its last program
# ends: a program started on another display (a test's screen of its own)
# then would see the old one's size. So each program waits for the server of
# the one before to end, and starts its own to end as soon as it is idle.
wineserver -w
wineserver -p0
exec wine "$MEGACHOW_WINDOWS_PROGRAM" "$@"
