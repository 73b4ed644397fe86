#!/usr/bin/env bash
# The game in a real window on an X server of its own, driven by real mouse
# clicks on its menus and real key presses, checked on screenshots:
# the title screen, course 1 at its start line; a run with Right and Shift
# held from before its ｽﾀｰﾄ (the menus keep them, so no key has to land
# inside the countdown): a countdown frame with the rider turned, a race
# frame in the turning pose once the race shows it has begun, its goal
# screen and high-score table; then a straight run, a new best score, its
# goal screen and the table after it; each goal screen and table pixel for
# pixel as slalom-sim draws them. Then the game is ended through its menu
# and must exit cleanly.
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

# --- references drawn by the simulator ---

fresh_work real_window
step="drawing the references with slalom-sim"
draw_references "$sim" --course 1 --png-at 0 start.png --png-goal goal.png --png-hscore hscore.png
draw_references "$sim" --course 1 --keys "$(printf 'R%.0s' $(seq 3000))" --png-at 1 right_shift.png \
  --png-goal goal-right-shift.png --png-hscore hscore-right-shift.png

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

# Right and Shift held from before ｽﾀｰﾄ to the goal: the countdown shows the
# turned rider (the screen snapped over its first seconds), the race the
# turning pose once the game shows the race has begun, and the run is
# slalom-sim's with Right and Shift on every race tick.
step="running course 1 with Right and Shift held"
xdotool keydown shift keydown Right
choose 0 0 3
t0=$(now_ms)
snap_burst 03-countdown "$t0" $((t0 + 1500))
check_burst 03-countdown countdown start right_shift
wait_for 04-race-on 30 race-on start
wait_for 04-turning 30 turning start right_shift
# Until the wipe is over: the goal screen that stays is the one to match.
wait_for 05-goal-turned 60 goal-exact goal-right-shift
xdotool keyup Right keyup shift

step="showing the high scores after the turned run"
choose 0 1 3
wait_for 06-hscore-turned 30 hscore-exact hscore-right-shift
cp "$work/06-hscore-turned.ppm" "$ref/hscore-turned.ppm"

# A straight run, no key: fewer points than the turned run's, so a new
# best score, as in slalom-sim's single run.
step="running course 1 straight"
cpu0=$(cpu_ticks)
choose 0 0 3
t0=$(now_ms)
sleep_until $((t0 + 9000))
wait_for 07-goal-straight 30 goal-shown
t1=$(now_ms) cpu1=$(cpu_ticks)
# Until the wipe is over.
wait_for 07-goal-straight 30 goal-exact goal
clk=$(getconf CLK_TCK)
awk -v c=$((cpu1 - cpu0)) -v k="$clk" -v w=$((t1 - t0)) 'BEGIN {
  printf "cpu of the game over one run: %.2f s of %.2f s wall (%.1f%%)\n", c / k, w / 1000, 100 * c / k / (w / 1000) }'
cp "$work/07-goal-straight.ppm" "$ref/goal-straight.ppm"

step="showing the high scores after the straight run"
choose 0 1 3
wait_for 08-hscore-straight 30 hscore-exact hscore
check 08-hscore-straight hscore-after-goal goal-straight hscore-turned

step="ending the game with 終了"
end_game
step="done"
rm -f "$work"/*.ppm "$work/root.xwd"
echo "PASS (screenshots in $work)"
