#!/usr/bin/env bash
# Runs an editor test program on a real X server (Xvfb, xcb platform) with a screen of the given
# size, optionally under a window manager that frames the windows:
#   screen_xvfb.sh PROGRAM WIDTHxHEIGHT [wm]
set -euo pipefail
program="$1"
screen="$2"
wm="${3:-}"

if [ "${4:-}" = "--on-display" ]; then
  export QT_QPA_PLATFORM=xcb
  if [ "$wm" = wm ]; then
    openbox >/dev/null 2>&1 &
    wm_pid=$!
    trap 'kill "$wm_pid" 2>/dev/null || true; wait "$wm_pid" 2>/dev/null || true' EXIT
    # The test waits for the frame itself; this only spares it most of that wait.
    sleep 1
    export ZT_EXPECT_FRAME=1
  fi
  "$program"
else
  exec xvfb-run -a -s "-screen 0 ${screen}x24" "$0" "$program" "$screen" "$wm" --on-display
fi
