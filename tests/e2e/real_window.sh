#!/usr/bin/env bash
# The game in a real window on an X server of its own, driven by real mouse
# clicks on its menus and real key presses, checked on screenshots:
# the title screen, course 1 at its start line, a countdown frame with the
# rider turned by Right and Shift, a straight run's goal screen and
# high-score table (pixel for pixel as slalom-sim draws them), a race frame
# in the turning pose, a second goal screen and the table after it; then
# the game is ended through its menu and must exit cleanly.
#
# usage: real_window.sh SLALOM SLALOM_SIM WORKDIR
# Screenshots stay in WORKDIR; a failed check keeps its picture as
# FAILED-<name>.png and prints "FAIL: <check>: <what is wrong>".
set -euo pipefail

slalom=$(realpath "$1") sim=$(realpath "$2") work=$(realpath -m "$3")
here=$(cd "$(dirname "$0")" && pwd)
screens() { python3 "$here/screens.py" "$@"; }

step="setting up"
# shellcheck source=tests/xserver.sh
. "$here/../xserver.sh"
on_failed_stop() { echo "real_window: stopped while $step (status $1)" >&2; }

now_ms() { date +%s%3N; }

sleep_until() {  # MS since the epoch
  local left=$(($1 - $(now_ms)))
  if [ "$left" -gt 0 ]; then sleep "$(printf '%d.%03d' $((left / 1000)) $((left % 1000)))"; fi
}

# --- references drawn by the simulator ---

rm -rf "$work"
mkdir -p "$work/ref" "$work/runtime"
chmod 700 "$work/runtime"
step="drawing the references with slalom-sim"
(cd "$work/ref" &&
  "$sim" --course 1 --png-at 0 start.png --png-goal goal.png --png-hscore hscore.png >/dev/null &&
  "$sim" --course 1 --keys R --png-at 1 right_shift.png >/dev/null) ||
  fail "slalom-sim could not draw the reference images"
for f in start goal hscore right_shift; do
  /usr/bin/convert "$work/ref/$f.png" "ppm:$work/ref/$f.ppm"
done
ref=$work/ref

# Our own watchdog, inside the CTest timeout, so that a hang still cleans up.
start_watchdog 120

# --- the X server and the game ---

step="starting Xvfb"
start_xvfb "$work" 1280x1024x24

step="starting the game"
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR
export XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb
start_group "$work/slalom.log" "$slalom"
slalom_pid=$started

window=""
for _ in $(seq 200); do
  window=$(xdotool search --onlyvisible --name 'ザンバロだ！！' 2>/dev/null | head -n1) && [ -n "$window" ] && break
  kill -0 "$slalom_pid" 2>/dev/null || fail "the game exited at start-up (see $work/slalom.log)"
  sleep 0.1
done
[ -n "$window" ] || fail "no visible window captioned ザンバロだ！！"
eval "$(xdotool getwindowgeometry --shell "$window")"
win_x=$X win_y=$Y
bar_h=$((HEIGHT - 400))  # the menu bar sits above the 640 x 400 drawing area
if [ "$WIDTH" -ne 640 ] || [ "$bar_h" -le 0 ]; then
  fail "window: ${WIDTH}x$HEIGHT, want 640 wide with a menu bar over 400 rows"
fi
area_y=$((win_y + bar_h))
# Without a window manager nobody else hands the window the keyboard.
timeout 10 xdotool windowfocus --sync "$window" || fail "the window did not take the keyboard focus"

# --- screenshots and checks ---

grab() {  # NAME: the drawing area as NAME.png and NAME.ppm
  xwd -root -silent -out "$work/root.xwd"
  /usr/bin/convert "$work/root.xwd" -crop "640x400+$win_x+$area_y" +repage -depth 8 \
    -write "$work/$1.png" "ppm:$work/$1.ppm"
}

check() {  # NAME CHECK REFERENCE...: the last grab of NAME passes CHECK
  local name=$1 what=$2; shift 2
  local refs=() r
  for r in "$@"; do refs+=("$ref/$r.ppm"); done
  local message
  if ! message=$(screens "$what" "$work/$name.ppm" "${refs[@]}"); then
    cp "$work/$name.png" "$work/FAILED-$name.png"
    fail "$message (picture: $work/FAILED-$name.png)"
  fi
}

grab_until() {  # NAME DEADLINE_MS CHECK REFERENCE...: grabs until CHECK passes
  local name=$1 deadline=$2 what=$3; shift 3
  local refs=() r
  for r in "$@"; do refs+=("$ref/$r.ppm"); done
  while :; do
    grab "$name"
    screens "$what" "$work/$name.ppm" "${refs[@]}" >/dev/null && return 0
    [ "$(now_ms)" -lt "$deadline" ] || break
    sleep 0.1
  done
  check "$name" "$what" "$@"  # reports what is still wrong
}

wait_for() {  # NAME SECONDS CHECK REFERENCE...
  local name=$1 seconds=$2; shift 2
  grab_until "$name" $(($(now_ms) + seconds * 1000)) "$@"
}

# --- the menus, clicked with the mouse ---

menu_popup() {  # prints the geometry of the open menu as X Y WIDTH HEIGHT
  local w
  for w in $(xdotool search --onlyvisible --class slalom 2>/dev/null); do
    [ "$w" = "$window" ] && continue
    eval "$(xdotool getwindowgeometry --shell "$w")"
    [ "$WIDTH" -gt 20 ] && [ "$HEIGHT" -gt 20 ] && echo "$X $Y $WIDTH $HEIGHT" && return 0
  done
  return 1
}

choose() {  # TITLE ITEM ITEMS: clicks menu TITLE (0, 1), then its ITEM of ITEMS
  local title=$1 item=$2 items=$3 popup="" _
  xdotool mousemove "$((win_x + title_x[title]))" "$((win_y + bar_h / 2))" click 1
  for _ in $(seq 50); do popup=$(menu_popup) && break; sleep 0.1; done
  [ -n "$popup" ] || fail "menu ${title_name[title]}: no menu opened on a click on its title"
  read -r px py pw ph <<<"$popup"
  xdotool mousemove "$((px + pw / 2))" "$((py + ph * (2 * item + 1) / (2 * items)))" click 1
  for _ in $(seq 50); do menu_popup >/dev/null || return 0; sleep 0.1; done
  fail "menu ${title_name[title]}: still open after a click on item $item"
}

# A key sequence runs as one xdotool command in the background, so that
# its timing does not depend on how long the screenshots take.
keys() {
  start_group "$work/keys.log" "$@"
  keys_pid=$started
}

keys_done() {
  local status=0
  wait "$keys_pid" || status=$?
  [ "$status" -eq 0 ] || fail "xdotool key sequence failed with status $status: $(cat "$work/keys.log")"
}

cpu_ticks() {  # user + system time of the game so far, in clock ticks
  local stat fields
  stat=$(cat "/proc/$slalom_pid/stat")
  read -ra fields <<<"${stat##*) }"  # from field 3, the state, on
  echo $((fields[11] + fields[12]))
}

step="checking the title screen"
wait_for 01-title 10 title

step="finding the menu titles"
/usr/bin/convert "$work/root.xwd" -crop "640x$bar_h+$win_x+$win_y" +repage -depth 8 \
  "ppm:$work/menubar.ppm"
mapfile -t title_x < <(screens menu-titles "$work/menubar.ppm")
title_name=("ｹﾞｰﾑ" "ｺｰｽ")
[ "${#title_x[@]}" -eq 2 ] || fail "menu bar: found ${#title_x[@]} titles, want 2 (ｹﾞｰﾑ ｺｰｽ)"

step="choosing ｺｰｽ1"
choose 1 0 6
wait_for 02-course1 5 course start

# A straight run with Right and Shift held during the countdown only: the
# countdown shows the turned rider, the race itself is that of slalom-sim.
step="running course 1 straight"
choose 0 0 3
t0=$(now_ms) cpu0=$(cpu_ticks)
keys xdotool sleep 0.8 keydown shift keydown Right sleep 1.3 keyup Right keyup shift
sleep_until $((t0 + 1400))
grab_until 03-countdown $((t0 + 2000)) countdown start right_shift
keys_done
sleep_until $((t0 + 9000))
wait_for 04-goal-straight 25 goal-shown
t1=$(now_ms) cpu1=$(cpu_ticks)
sleep 0.3
grab 04-goal-straight
check 04-goal-straight goal-exact goal
clk=$(getconf CLK_TCK)
awk -v c=$((cpu1 - cpu0)) -v k="$clk" -v w=$((t1 - t0)) 'BEGIN {
  printf "cpu of the game over one run: %.2f s of %.2f s wall (%.1f%%)\n", c / k, w / 1000, 100 * c / k / (w / 1000) }'

step="showing the high scores after the straight run"
choose 0 1 3
wait_for 05-hscore-straight 5 hscore-exact hscore

# A run turned hard right for 0.7 s and back for 0.6 s, some
# three seconds into the race.
step="running course 1 with a turn"
choose 0 0 3
t0=$(now_ms)
keys xdotool sleep 6 keydown shift keydown Right sleep 0.7 keyup Right keydown Left sleep 0.6 \
  keyup Left keyup shift
sleep_until $((t0 + 6250))
grab_until 06-turning $((t0 + 6450)) turning start right_shift
keys_done
wait_for 07-goal-turned 30 goal-shown
sleep 0.3
grab 07-goal-turned
check 07-goal-turned goal
cp "$work/07-goal-turned.ppm" "$ref/goal-turned.ppm"

step="showing the high scores after the turned run"
choose 0 1 3
wait_for 08-hscore-turned 5 hscore-after-goal goal-turned hscore

step="ending the game with 終了"
choose 0 2 3
for _ in $(seq 100); do kill -0 "$slalom_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$slalom_pid" 2>/dev/null && fail "the game still runs 10 s after 終了"
game_status=0
wait "$slalom_pid" || game_status=$?
[ "$game_status" -eq 0 ] || fail "the game exited with status $game_status (see $work/slalom.log)"
if grep -q 'Sanitizer' "$work/slalom.log"; then fail "sanitizer report in $work/slalom.log"; fi
step="done"
rm -f "$work"/*.ppm "$work/root.xwd"
echo "PASS (screenshots in $work)"
