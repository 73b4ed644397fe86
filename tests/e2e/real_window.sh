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

step="setting up"
# shellcheck source=tests/xserver.sh
. "$here/../xserver.sh"
# shellcheck source=tests/e2e/game_window.sh
. "$here/game_window.sh"
on_failed_stop() { echo "real_window: stopped while $step (status $1)" >&2; }

# --- references drawn by the simulator ---

rm -rf "$work"
ref=$work/ref
mkdir -p "$ref" "$work/runtime"
chmod 700 "$work/runtime"
step="drawing the references with slalom-sim"
draw_references "$sim" --course 1 --png-at 0 start.png --png-goal goal.png --png-hscore hscore.png
draw_references "$sim" --course 1 --keys R --png-at 1 right_shift.png

# Our own watchdog, inside the CTest timeout, so that a hang still cleans up.
start_watchdog 120

# --- the X server and the game ---

step="starting Xvfb"
start_xvfb "$work" 1280x1024x24

step="starting the game"
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR
export XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb
start_game "$slalom"

cpu_ticks() {  # user + system time of the game so far, in clock ticks
  local stat fields
  stat=$(cat "/proc/$slalom_pid/stat")
  read -ra fields <<<"${stat##*) }"  # from field 3, the state, on
  echo $((fields[11] + fields[12]))
}

step="checking the title screen"
wait_for 01-title 30 title

step="finding the menu titles"
find_menu_titles

step="choosing ｺｰｽ1"
choose 1 0 6
wait_for 02-course1 30 course start

# A straight run with Right and Shift held during the countdown only (for a
# second from 0.4 s after the menu is seen closed): the
# countdown shows the turned rider, the race itself is that of slalom-sim.
step="running course 1 straight"
cpu0=$(cpu_ticks)
choose_keys 0 0 3 sleep 0.4 keydown shift keydown Right sleep 1 keyup Right keyup shift
t0=$keys_t0
snap_burst 03-countdown $((t0 + 700)) $((t0 + 1300))
keys_done
check_burst 03-countdown countdown start right_shift
sleep_until $((t0 + 9000))
wait_for 04-goal-straight 30 goal-shown
t1=$(now_ms) cpu1=$(cpu_ticks)
# Until the wipe is over: the goal screen that stays is the one to match.
wait_for 04-goal-straight 30 goal-exact goal
clk=$(getconf CLK_TCK)
awk -v c=$((cpu1 - cpu0)) -v k="$clk" -v w=$((t1 - t0)) 'BEGIN {
  printf "cpu of the game over one run: %.2f s of %.2f s wall (%.1f%%)\n", c / k, w / 1000, 100 * c / k / (w / 1000) }'

step="showing the high scores after the straight run"
choose 0 1 3
wait_for 05-hscore-straight 30 hscore-exact hscore

# A run turned hard right for 0.7 s and back for 0.6 s, some
# three seconds into the race.
step="running course 1 with a turn"
choose_keys 0 0 3 sleep 6 keydown shift keydown Right sleep 0.7 keyup Right keydown Left sleep 0.6 \
  keyup Left keyup shift
t0=$keys_t0
snap_burst 06-turning $((t0 + 6150)) $((t0 + 6650))
keys_done
check_burst 06-turning turning start right_shift
# Until the wipe is over.
wait_for 07-goal-turned 60 goal
cp "$work/07-goal-turned.ppm" "$ref/goal-turned.ppm"

step="showing the high scores after the turned run"
choose 0 1 3
wait_for 08-hscore-turned 30 hscore-after-goal goal-turned hscore

step="ending the game with 終了"
end_game
step="done"
rm -f "$work"/*.ppm "$work/root.xwd"
echo "PASS (screenshots in $work)"
