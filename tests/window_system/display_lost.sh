#!/usr/bin/env bash
# The window system goes away under the running game: its X server killed,
# then, on Wayland, its compositor killed. Each time the game must end with
# status 1 and say so in one line of its own, nothing else: the connection
# lost, or, should the window not have reached the screen yet, a window
# that could not open.
#
# usage: display_lost.sh SLALOM WORKDIR
set -euo pipefail

slalom=$(realpath "$1") work=$(realpath -m "$2")
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/xserver.sh
. "$here/../xserver.sh"

rm -rf "$work"
mkdir -p "$work/x" "$work/wayland"
start_watchdog 100
short_runtime_dir
export XDG_RUNTIME_DIR=$RUNTIME
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_QPA_PLATFORM WAYLAND_DISPLAY XDG_SESSION_TYPE

# SERVER_PID WHAT LINE: the game, started on the display, must end with
# exactly LINE (a regular expression) once the server is killed.
lose() {
  local server=$1 what=$2 line=$3 status=0 _
  start_group "$work/$what/slalom.log" "$slalom"
  local game=$started
  # The window is up once it is mapped (X) or its surface has its first
  # picture (Wayland).
  for _ in $(seq 300); do
    if [ "$what" = x ]; then
      xdotool search --onlyvisible --name 'ザンバロだ！！' >/dev/null 2>&1 && break
    else
      grep -q 'wl_surface@[0-9]*\.attach(wl_buffer' "$work/$what/slalom.log" 2>/dev/null && break
    fi
    kill -0 "$game" 2>/dev/null || fail "$what: the game exited at start-up: $(cat "$work/$what/slalom.log")"
    sleep 0.1
  done
  kill -KILL -- "-$server"
  for _ in $(seq 200); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$game" 2>/dev/null && fail "$what: the game still runs 20 s after its window system went"
  wait "$game" || status=$?
  [ "$status" -eq 1 ] || fail "$what: exit status $status, want 1 ($(cat "$work/$what/slalom.log"))"
  # WAYLAND_DEBUG's protocol lines aside, one line and nothing else.
  local said
  said=$(grep -v '^\[' "$work/$what/slalom.log" | grep -v '^ *-> \|^ *$' || true)
  [ "$(printf '%s\n' "$said" | wc -l)" -eq 1 ] && [[ $said =~ $line ]] ||
    fail "$what: want one line matching '$line', got: $said"
  echo "ok: $what: $said"
}

start_xvfb "$work/x" 640x480x24
lose "${pids[-1]}" x "^slalom: (lost the connection to|cannot open a window on) display '$DISPLAY': The X11 connection broke"
unset DISPLAY

if command -v weston >/dev/null; then
  start_group "$work/wayland/weston.log" weston --no-config --backend=headless-backend.so --use-pixman \
    --width=1024 --height=768 --socket=lost-0 --idle-time=0
  weston_pid=$started
  for _ in $(seq 300); do [ -S "$RUNTIME/lost-0" ] && break; sleep 0.1; done
  [ -S "$RUNTIME/lost-0" ] || fail "weston made no socket (see $work/wayland/weston.log)"
  WAYLAND_DISPLAY=lost-0 WAYLAND_DEBUG=client lose "$weston_pid" wayland \
    "^slalom: (lost the connection to|cannot open a window on) Wayland display 'lost-0': The Wayland connection broke"
fi
echo "PASS"
