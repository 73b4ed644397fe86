#!/usr/bin/env bash
# The steering keys in a real window on an X server of its own, through the
# moments that used to lose them; each run is checked on its goal screen,
# pixel for pixel against slalom-sim's with the same key on every tick.
# The keys of a run are pressed before its ｽﾀｰﾄ is chosen (the window's own
# menus keep them), so no key has to land inside the countdown:
#   - Alt alone at idle gives the menu bar the keyboard with a visible
#     highlight, and Escape gives it back;
#   - Right held while ｽﾀｰﾄ is clicked, then one Alt (the left one on
#     course 1, the right one on course 3) tapped once the run has begun:
#     as slalom-sim with Right on every tick, and the menu bar after the
#     goal without a highlighted title;
#   - Shift and Right held while ｽﾀｰﾄ is clicked: Right with Shift on
#     every tick;
#   - Shift held while another window takes the keyboard and gives it
#     back, then Right, then ｽﾀｰﾄ: Right with Shift on every tick.
#
# usage: keys_kept.sh SLALOM SLALOM_SIM WORKDIR
set -euo pipefail

slalom=$(realpath "$1") sim=$(realpath "$2") work=$(realpath -m "$3")
here=$(cd "$(dirname "$0")" && pwd)

step="setting up"
# shellcheck source=tests/xserver.sh
. "$here/../xserver.sh"
# shellcheck source=tests/e2e/game_window.sh
. "$here/game_window.sh"

fresh_work keys_kept

# Every run below ends on a new record of its course, as the simulator's
# single run does, so the goal screens' colours agree too.
every_tick() { printf "$1%.0s" $(seq 3000); }
step="drawing the references with slalom-sim"
draw_references "$sim" --course 1 --keys "$(every_tick r)" --png-goal goal-course1-right.png
draw_references "$sim" --course 1 --keys "$(every_tick R)" --png-goal goal-course1-right-shift.png
draw_references "$sim" --course 2 --keys "$(every_tick R)" --png-goal goal-course2-right-shift.png
draw_references "$sim" --course 3 --keys "$(every_tick r)" --png-goal goal-course3-right.png

start_watchdog 220

step="starting Xvfb"
start_xvfb "$work" 1280x1024x24
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR
export XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb

step="starting another window to take the keyboard"
start_group "$work/xlogo.log" xlogo -geometry 100x100+0+0
other=""
for _ in $(seq 100); do
  other=$(xdotool search --onlyvisible --class xlogo 2>/dev/null | head -n1) && [ -n "$other" ] && break
  sleep 0.1
done
[ -n "$other" ] || fail "xlogo showed no window"

step="starting the game"
start_game "$slalom"
wait_for title 30 title
find_menu_titles

step="tapping Alt at idle"
grab_menubar bar-idle
xdotool key Alt_L
menubar_until bar-alt bar-idle 50 999999 ||
  fail "Alt at idle: the menu bar shows no highlighted title ($changed pixels changed)"
xdotool key Escape
menubar_until bar-escape bar-idle 0 0 || fail "Escape after Alt: the menu bar still differs in $changed pixels"

goal_is() {  # NAME REFERENCE: the run's goal screen, once its wipe is over
  wait_for "$1" 60 goal-same "$2"
}

# ｽﾀｰﾄ chosen with the keys of the run already held.
start_run() { choose 0 0 3; }

alt_run() {  # COURSE ALT: Right held from before ｽﾀｰﾄ, that Alt tapped in the run
  choose 1 $(($1 - 1)) 6
  xdotool keydown Right
  start_run
  wait_run_begun "bar-run-course$1-$2"
  # One tap only: a second one would give the keyboard back.
  xdotool key "$2"
  goal_is "goal-course$1-$2" "goal-course$1-right"
  xdotool keyup Right
  menubar_until "bar-goal-course$1-$2" bar-idle 0 0 ||
    fail "$2 tapped in the run: after the goal the menu bar differs from the idle one in $changed pixels"
}

step="course 1: Right held, the left Alt tapped in the run"
alt_run 1 Alt_L

step="course 1: Shift and Right held while ｽﾀｰﾄ is clicked"
xdotool keydown shift keydown Right
start_run
goal_is goal-course1-shift goal-course1-right-shift
xdotool keyup Right keyup shift

step="course 2: Shift held while another window has the keyboard"
choose 1 1 6
xdotool keydown shift windowfocus --sync "$other" sleep 0.4 windowfocus --sync "$window" keydown Right
start_run
goal_is goal-course2-away goal-course2-right-shift
xdotool keyup Right keyup shift

step="course 3: Right held, the right Alt tapped in the run"
alt_run 3 Alt_R

step="ending the game with 終了"
end_game
step="done"
rm -f "$work"/*.ppm "$work/root.xwd"
echo "PASS (screenshots in $work)"
