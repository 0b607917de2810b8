#!/usr/bin/env bash
# Starts the real program under Xvfb on the xcb platform, picks the left cover with a real click,
# waits for the main window and checks that its canvas shows a picture, not an empty area.
set -euo pipefail
program="$1"

run() {
  export QT_QPA_PLATFORM=xcb
  "$program" >"$work/program.log" 2>&1 &
  local pid=$!
  trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true' RETURN

  # The pack choice: 568 x 468, centred on the 1920 x 1080 screen at 676, 306.
  xdotool search --sync --onlyvisible --name '^Zentalo$' >/dev/null
  sleep 0.5
  xdotool mousemove 818 540 click 1

  # The main window: 992 x 836 at 464, 122; its canvas at 0.62 starts 48, 50 inside it. Its
  # caption reaches the window system exactly as the program sets it.
  if ! timeout 30 xdotool search --sync --onlyvisible --name '^Zentalo - zentalo\.example$' >/dev/null; then
    echo "main window with its exact caption did not appear"; cat "$work/program.log"; return 1
  fi
  sleep 1
  import -window root -crop 397x704+512+172 "$work/canvas.png"
  local colours
  colours="$(identify -format '%k' "$work/canvas.png")"
  echo "canvas colours: $colours"
  if [ "$colours" -lt 50 ]; then
    echo "the canvas looks empty"; return 1
  fi
}

# Under Xvfb the script runs itself again with the display set.
if [ "${2:-}" = "--on-display" ]; then
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
  run
else
  exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$program" --on-display
fi
