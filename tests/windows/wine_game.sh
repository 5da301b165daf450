#!/bin/sh
# The Windows edition as the end-to-end tests start a program: megachow.exe
# (MEGACHOW_WINDOWS_PROGRAM) under Wine, in the prefix of WINEPREFIX, with the
# process id the tests started (wine replaces itself with Wine's loader,
# whose id the window's _NET_WM_PID names). Standard error stays the game's.
exec wine "$MEGACHOW_WINDOWS_PROGRAM" "$@"
