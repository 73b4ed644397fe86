#!/usr/bin/env bash
# The real window on the real clock under an X server of its own, racing
# course 1 with no key while xdotool disturbs it: during the countdown the
# window is unmapped and mapped again (what minimising does under a window
# manager) and resized bigger and back; in the race its game menu is opened
# with a click, an arrow key is sent to the open menu, Escape closes it, and
# later the mouse button is held down on the menu title for a while.
# robust-window-race checks that the race kept its grid and its result and
# that the window showed each tick the frame of the tick before whenever it
# was on the screen with no menu over it; here it is also checked that the
# disturbances really happened.
#
# usage: menu.sh ROBUST_WINDOW_RACE WORKDIR
set -euo pipefail

race=$1 work=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/xserver.sh
. "$here/../xserver.sh"

wait_line() {  # PATTERN SECONDS: until the race's log has a line matching
  local _
  for _ in $(seq $(($2 * 10))); do
    grep -q "$1" "$work/race.log" && return 0
    kill -0 "$game" 2>/dev/null || fail "robust-window-race ended early: $(cat "$work/race.log")"
    sleep 0.1
  done
  fail "no '$1' from robust-window-race within $2 s"
}

rm -rf "$work"
mkdir -p "$work/runtime"
chmod 700 "$work/runtime"
start_watchdog 60

start_xvfb "$work" 1024x768x24
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS
export XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb

start_group "$work/race.log" "$race" 1500
game=$started
wait_line '^menubar' 30
read -r _ title_x title_y < <(grep '^menubar' "$work/race.log")
window=$(xdotool search --onlyvisible --name 'ザンバロだ！！' | head -n1)
eval "$(xdotool getwindowgeometry --shell "$window")"
wait_line '^countdown' 30
sleep 0.5
xdotool windowunmap --sync "$window"
sleep 1
xdotool windowmap --sync "$window"
sleep 0.5
xdotool windowsize --sync "$window" 900 700
sleep 0.7
xdotool windowsize --sync "$window" "$WIDTH" "$HEIGHT"
# Half a second into the race (3 s of countdown): the menu opens for two
# seconds, with a Left key sent while it is open.
sleep 0.8
xdotool mousemove "$title_x" "$title_y" click 1
sleep 1
xdotool key Left
sleep 1
xdotool key Escape
# A second later: the mouse button held on the title for one second.
sleep 1
xdotool mousemove "$title_x" "$title_y" mousedown 1
sleep 1
xdotool mouseup 1
sleep 0.3
xdotool key Escape

status=0
for _ in $(seq 150); do
  kill -0 "$game" 2>/dev/null || break
  sleep 0.1
done
wait "$game" || status=$?
cat "$work/race.log"
[ "$status" -eq 0 ] || fail "robust-window-race failed (status $status)"
open=$(sed -n 's/.*ticks with a menu open \([0-9]*\).*/\1/p' "$work/race.log")
[ "${open:-0}" -gt 0 ] || fail "the menu was never open during the race"
grep -q '^window hidden' "$work/race.log" || fail "the window was never hidden"
grep -q '^window shown 900x' "$work/race.log" || fail "the window was never made bigger"
