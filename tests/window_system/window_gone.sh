#!/usr/bin/env bash
# The game's window on an X server of its own taken away from outside: the
# window destroyed by another client (xdotool windowclose) or asked to
# close as a window manager's close button does (WM_DELETE_WINDOW), each
# at idle and in the middle of a run. The game must end by itself with
# exit status 0 every time. The first start also has a Wayland display
# named that does not exist, so the game falls back to X.
#
# usage: window_gone.sh SLALOM X_CLOSE_REQUEST WORKDIR
set -euo pipefail

slalom=$(realpath "$1") close_request=$(realpath "$2") work=$(realpath -m "$3")
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/xserver.sh
. "$here/../xserver.sh"
# shellcheck source=tests/e2e/game_window.sh
. "$here/../e2e/game_window.sh"

rm -rf "$work"
ref=$work/ref
mkdir -p "$ref" "$work/runtime"
chmod 700 "$work/runtime"
start_watchdog 150

start_xvfb "$work" 1024x768x24
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_QPA_PLATFORM
unset WAYLAND_DISPLAY XDG_SESSION_TYPE
export XDG_RUNTIME_DIR=$work/runtime

take_away() {  # HOW WHEN: destroy|close the window at idle|in-run; the game must end
  local how=$1 when=$2 status=0 _
  start_game "$slalom"
  if [ "$when" = in-run ]; then
    find_menu_titles
    choose 0 0 3
    wait_for "countdown-$how" 5 countdown-shown
    sleep 1
  else
    wait_for "idle-$how" 5 title
  fi
  if [ "$how" = destroy ]; then
    xdotool windowclose "$window"
  else
    "$close_request" "$window"
  fi
  for _ in $(seq 100); do kill -0 "$slalom_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$slalom_pid" 2>/dev/null && fail "$how $when: the game still runs 10 s after its window went"
  wait "$slalom_pid" || status=$?
  [ "$status" -eq 0 ] || fail "$how $when: the game exited with status $status ($(cat "$work/slalom.log"))"
  if grep -q Sanitizer "$work/slalom.log"; then fail "$how $when: sanitizer report in $work/slalom.log"; fi
  echo "ok: window taken away ($how) $when: the game ended with status 0"
}

WAYLAND_DISPLAY=none-0 take_away destroy idle
take_away destroy in-run
take_away close idle
take_away close in-run
echo "PASS"
