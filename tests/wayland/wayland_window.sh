#!/usr/bin/env bash
# The game on Wayland itself, under a real compositor started here (weston,
# headless, no X server at all: DISPLAY is unset, and the game is not told
# which platform to use). A weston module of ours (weston_input.so) gives the
# compositor a keyboard and a mouse driven from this script; screenshots come
# from weston-screenshooter. SCALE is weston's output scale, 1 or 2 screen
# pixels per window pixel.
#
# PLAN full (scale 1): the title screen, course 1 chosen with the mouse and
# keys in its menu, a straight run started the same way, whose goal screen
# and high-score table are pixel for pixel those of slalom-sim. A second
# run with Right and Shift held from before its ｽﾀｰﾄ (the window's menus
# keep them, so no key has to land inside the countdown): the rider turns;
# the keyboard taken away by the compositor while they are held, the rider
# straightens (held keys count as released), and the keys are let go
# meanwhile; the keyboard back. Once that run's goal is shown, a run with
# no key held: once its race is on, Right and Shift pressed turn the
# rider, the game menu opened with them held leaves it turned (the
# window's own menus do not take the keys away), the keys let go inside
# the menu count and the rider is upright again; Escape. Once that goal is
# shown, a last run with the keys held from before its ｽﾀｰﾄ, and the
# compositor closes the window as soon as it shows the run: the game must
# exit 0.
# PLAN short (any scale): the title screen, course 1, and 終了 from the menu.
# Each picture must be crisp: every game pixel one SCALE x SCALE block.
# The protocol log (WAYLAND_DEBUG) must show the caption, the app id, menus
# as Wayland popups and, at scale 2, buffers drawn at scale 2.
#
# usage: wayland_window.sh SLALOM SLALOM_SIM WESTON_MODULE WORKDIR SCALE PLAN
set -euo pipefail

slalom=$(realpath "$1") sim=$(realpath "$2") module=$(realpath "$3") work=$(realpath -m "$4")
scale=$5 plan=$6
here=$(cd "$(dirname "$0")" && pwd)
shots() { python3 "$here/shots.py" "$@"; }
step="setting up"
# shellcheck source=tests/xserver.sh
. "$here/../xserver.sh"
ref=$work/ref
# shellcheck source=tests/screen_checks.sh
. "$here/../screen_checks.sh"
on_failed_stop() { echo "wayland_window: stopped while $step (status $1); logs in $work" >&2; }
caption='ザンバロだ！！'
screen_w=1024 screen_h=768  # in window pixels: SCALE times as many screen pixels

rm -rf "$work"
mkdir -p "$work/ref" "$work/shots"
short_runtime_dir
start_watchdog 420

step="drawing the references with slalom-sim"
(cd "$work/ref" &&
  "$sim" --course 1 --png-at 0 start.png --png-goal goal.png --png-hscore hscore.png >/dev/null &&
  "$sim" --course 1 --keys R --png-at 1 right_shift.png >/dev/null) ||
  fail "slalom-sim could not draw the reference images"
for f in start goal hscore right_shift; do /usr/bin/convert "$work/ref/$f.png" "ppm:$work/ref/$f.ppm"; done

# --- the compositor and the game ---

step="starting weston"
unset DISPLAY QT_QPA_PLATFORM XDG_SESSION_TYPE QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS WAYLAND_DISPLAY
export XDG_RUNTIME_DIR=$RUNTIME SLALOM_WESTON_INPUT=$work/input
mkfifo "$SLALOM_WESTON_INPUT"
socket="slalom-test"
start_group "$work/weston.log" weston --no-config --backend=headless-backend.so --use-pixman \
  --width="$screen_w" --height="$screen_h" --scale="$scale" \
  --socket="$socket" --idle-time=0 --debug --modules="$module"
weston_pid=$started
for _ in $(seq 300); do  # generous: a busy machine starts it slowly
  [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
  kill -0 "$weston_pid" 2>/dev/null || fail "weston exited at start-up (see $work/weston.log)"
  sleep 0.1
done
[ -S "$XDG_RUNTIME_DIR/$socket" ] || fail "weston made no socket (see $work/weston.log)"
export WAYLAND_DISPLAY=$socket

step="starting the game"
# Under LeakSanitizer: full stacks, so that the leaks Qt's Wayland plugin
# and Mesa leave at exit are told by their libraries (tests/lsan.supp).
if [ -n "${LSAN_OPTIONS:-}" ]; then export LSAN_OPTIONS="$LSAN_OPTIONS:fast_unwind_on_malloc=0"; fi
start_group "$work/slalom.log" env WAYLAND_DEBUG=1 "$slalom"
slalom_pid=$started

send() { echo "$*" >"$SLALOM_WESTON_INPUT"; }
tap() { local k; for k in "$@"; do send key "$k" down; send key "$k" up; sleep 0.15; done; }
readonly KEY_ESC=1 KEY_ENTER=28 KEY_LEFTSHIFT=42 KEY_UP=103 KEY_RIGHT=106 KEY_DOWN=108

snap() {  # NAME: the whole screen as NAME.png, and nothing more, so that it is quick
  rm -f "$work/shots/"*.png
  (cd "$work/shots" && timeout 30 weston-screenshooter) || fail "weston-screenshooter failed"
  mv "$work/shots/"*.png "$work/$1.png"
}

shoot() {  # NAME: the whole screen as NAME.ppm
  snap "$1"
  /usr/bin/convert "$work/$1.png" -depth 8 "ppm:$work/$1.ppm"
}

area_x="" area_y=""
cut_area() {  # NAME: NAME-screen.ppm's drawing area as NAME.ppm (640 x 400, one pixel per game pixel)
  if ! shots cut "$work/$1-screen.ppm" "$scale" "$area_x" "$area_y" "$work/$1.ppm" >"$work/cut.txt"; then
    /usr/bin/convert "$work/$1-screen.ppm" "$work/FAILED-$1.png"
    fail "$(cat "$work/cut.txt") (picture: $work/FAILED-$1.png)"
  fi
}

grab() {  # NAME: the drawing area as NAME.ppm
  shoot "$1-screen"
  cut_area "$1"
}

# The moments when the rider's pose counts pass by on the game's own clock:
# in a busy machine's time a whole grab and check can outlast them. So the
# screen is snapped and only the rider's cell looked at until it shows the
# pose; the same snap then has its full checks, after the moment is gone.
rider_pose_now() {  # NAME upright|turned: snaps the screen as NAME-screen.png; true if the rider has that pose
  snap "$1-screen"
  /usr/bin/convert "$work/$1-screen.png" -crop "$((640 * scale))x$((400 * scale))+$area_x+$area_y" +repage \
    -sample '640x400!' -depth 8 "ppm:$work/$1-quick.ppm"
  shots pose "$work/$1-quick.ppm" "$work/ref/start.ppm" "$work/ref/right_shift.ppm" "$2" >/dev/null
}

# Snapping the screen takes long on a busy machine: before it, the game's
# protocol log tells when it has heard of an event and drawn since.
log_length() { wc -l <"$work/slalom.log"; }

drawn_after() {  # FROM PATTERN: true once the game's log after line FROM has PATTERN, then two commits
  tail -n +"$(($1 + 1))" "$work/slalom.log" | awk -v heard="$2" '
    !seen && $0 ~ heard { seen = 1; next }
    seen && / -> wl_surface@[0-9]+\.commit\(\)/ && ++commits == 2 { found = 1; exit }
    END { exit !found }'
}

wait_drawn_after() {  # FROM PATTERN WHAT
  local _
  for _ in $(seq 600); do
    drawn_after "$1" "$2" && return 0
    sleep 0.05
  done
  fail "the game drew nothing after $3 within 30 s (see $work/slalom.log)"
}

snap_pose() {  # NAME upright|turned: snaps until the rider has that pose (or 15 s have gone)
  local deadline=$(($(now_ms) + 15000))
  until rider_pose_now "$1" "$2" || [ "$(now_ms)" -ge "$deadline" ]; do sleep 0.05; done
}

cut_snap() {  # NAME: the last snap of NAME as NAME.ppm, its drawing area checked crisp
  /usr/bin/convert "$work/$1-screen.png" -depth 8 "ppm:$work/$1-screen.ppm"
  cut_area "$1"
}

check() {  # NAME CHECK REFERENCE...: the last grab of NAME passes CHECK
  local name=$1 what=$2 r refs=() message; shift 2
  for r in "$@"; do refs+=("$work/ref/$r.ppm"); done
  if ! message=$(screens "$what" "$work/$name.ppm" "${refs[@]}"); then
    /usr/bin/convert "$work/$name.ppm" "$work/FAILED-$name.png"
    fail "$message (picture: $work/FAILED-$name.png)"
  fi
}

pose_until() {  # NAME upright|turned: until the rider has that pose
  snap_pose "$1" "$2"
  cut_snap "$1"
  pose_check "$1" "$2"
}

pose_check() {  # NAME upright|turned: NAME.ppm shows the rider in that pose
  local name=$1 want=$2 message
  message=$(shots pose "$work/$name.ppm" "$work/ref/start.ppm" "$work/ref/right_shift.ppm" "$want") && return 0
  /usr/bin/convert "$work/$name.ppm" "$work/FAILED-$name.png"
  fail "$message (picture: $work/FAILED-$name.png)"
}

popups() {  # how many menus the game has opened so far, by its protocol log
  grep -c ' -> xdg_surface@[0-9]*\.get_popup(' "$work/slalom.log" || true
}

open_menu() {  # TITLE: clicks it and waits until the game has opened its menu
  local before _
  before=$(popups)
  send click "$((title_x[$1] / scale))" "$((title_y / scale))"
  for _ in $(seq 300); do
    [ "$(popups)" -gt "$before" ] && return 0
    kill -0 "$slalom_pid" 2>/dev/null || fail "the game exited (see $work/slalom.log)"
    sleep 0.1
  done
  fail "menu $1: no menu opened 30 s after a click on its title"
}

# Opens menu TITLE (0 ｹﾞｰﾑ, 1 ｺｰｽ) with a click on its title, picks an item
# with the keys, then parks the pointer in the screen's corner.
choose() {  # TITLE KEY...
  local title=$1; shift
  open_menu "$title"
  tap "$@"
  send move $((screen_w - 1)) $((screen_h - 1))
}

# --- runs whose steps must all fall inside one race ---

run_over=0
pose_in_run() {  # NAME upright|turned: snap_pose; run_over=1 if the snap shows the race already over
  snap_pose "$1" "$2"
  if screens goal-text "$work/$1-quick.ppm" >/dev/null; then run_over=1; fi
}

# FN starts a run and takes its steps, and ends early when a snap shows
# GOAL! (run_over=1). Once the run's goal is shown (a sign from the game),
# an early end has the steps taken again in a new run, at most 3 times.
in_a_run() {  # GOAL_NAME FN
  local goal=$1 fn=$2 attempt last
  for attempt in 1 2 3; do
    run_over=0
    "$fn"
    last=$step step="waiting for that run's goal"
    wait_for "$goal" 120 goal
    [ "$run_over" = 1 ] || return 0
    echo "wayland_window: run $attempt was over before $last; its steps again in a new run" >&2
  done
  fail "in 3 runs in a row, the race was over before $last"
}

keys_held_run() {  # Right and Shift held from before ｽﾀｰﾄ; the keyboard taken away
  step="starting a run with Right and Shift held from before ｽﾀｰﾄ"
  send key "$KEY_LEFTSHIFT" down
  send key "$KEY_RIGHT" down
  choose 0 "$KEY_DOWN" "$KEY_ENTER"
  pose_in_run 05-keys-held turned
  if [ "$run_over" = 0 ]; then
    step="taking the keyboard away with the keys held"
    local from
    from=$(log_length)
    send focus none
    wait_drawn_after "$from" "wl_keyboard@[0-9]+\\.leave\\(" "the keyboard's leave"
    pose_in_run 06-unfocused upright
  fi
  # Let go while another window would have the keyboard: the game never
  # hears of it.
  send key "$KEY_RIGHT" up
  send key "$KEY_LEFTSHIFT" up
  send focus "$caption"
}

menu_run() {  # keys pressed in the race, the game menu opened with them held, let go in it
  step="starting a run with no key held"
  choose 0 "$KEY_DOWN" "$KEY_ENTER"
  wait_for 07-race-on 60 race-on start
  step="pressing Right and Shift in the run"
  local from menu_open=0
  from=$(log_length)
  send key "$KEY_LEFTSHIFT" down
  send key "$KEY_RIGHT" down
  wait_drawn_after "$from" "wl_keyboard@[0-9]+\\.key\\([0-9]+, [0-9]+, $KEY_RIGHT, 1\\)" "Right"
  pose_in_run 07-keys-pressed-again turned
  # The rider's pose tells what the game makes of the keys; an open menu
  # covers part of the race view but not the rider.
  if [ "$run_over" = 0 ]; then
    step="opening the game menu with Right and Shift held"
    open_menu 0
    menu_open=1
    pose_in_run 08-menu-open-keys-held turned
  fi
  step="letting go of Right and Shift in the open menu"
  send key "$KEY_RIGHT" up
  send key "$KEY_LEFTSHIFT" up
  if [ "$run_over" = 0 ]; then pose_in_run 09-menu-open-keys-let-go upright; fi
  if [ "$menu_open" = 1 ]; then tap "$KEY_ESC"; fi
  send move $((screen_w - 1)) $((screen_h - 1))
}

step="waiting for the title screen"
for _ in $(seq 100); do
  kill -0 "$slalom_pid" 2>/dev/null || fail "the game exited at start-up (see $work/slalom.log)"
  shoot title-screen
  if found=$(shots find-area "$work/title-screen.ppm" "$scale"); then break; fi
  sleep 0.2
done
read -r area_x area_y <<<"$found" || fail "no title screen on the compositor's screen"
grab 01-title
check 01-title title
# Where the compositor put the window (weston's desktop shell picks a
# random place on the screen where the window fits): the game cannot
# centre itself on Wayland.
echo "drawing area at screen pixel $area_x,$area_y (window pixels $((area_x / scale)),$((area_y / scale)));" \
  "centred it would start at column $(((screen_w - 640) / 2))"
mapfile -t titles < <(shots menu-titles "$work/title-screen.ppm" "$scale" "$area_x" "$area_y")
[ "${#titles[@]}" -eq 2 ] || fail "menu bar: found ${#titles[@]} titles, want 2 (ｹﾞｰﾑ ｺｰｽ)"
title_x=() title_y=0
for t in "${titles[@]}"; do read -r tx title_y <<<"$t"; title_x+=("$tx"); done

step="choosing ｺｰｽ1"
choose 1 "$KEY_DOWN" "$KEY_ENTER"
wait_for 02-course1 30 course start

if [ "$plan" = full ]; then
  step="riding a straight run"
  choose 0 "$KEY_DOWN" "$KEY_ENTER"
  # Until the wipe is over: the goal screen that stays is the one to match.
  wait_for 03-goal 60 goal-exact goal
  step="showing the high scores"
  choose 0 "$KEY_DOWN" "$KEY_DOWN" "$KEY_ENTER"
  wait_for 04-hscore 30 hscore-exact hscore

  # A race on course 1 lasts 6 to 16 s, and on a busy machine a snap can
  # take seconds: each run below holds only a few snaps, checked in full
  # after the window is gone, and the steps are taken again in a new run
  # if the race is over before them.
  in_a_run 06-goal keys_held_run
  in_a_run 10-goal menu_run
  # The window is closed in a run of its own too, with nothing to wait for
  # but its first frame.
  step="closing the window from the compositor in a run"
  send key "$KEY_LEFTSHIFT" down
  send key "$KEY_RIGHT" down
  choose 0 "$KEY_DOWN" "$KEY_ENTER"
  # The rider turned by the keys held is the sign that the run is on.
  snap_pose 11-before-close turned
  rider_pose_now 11-before-close turned ||
    fail "no run on the screen after ｽﾀｰﾄ (see $work/11-before-close-screen.png)"
  send close "$caption"
else
  step="ending the game with 終了"
  choose 0 "$KEY_UP" "$KEY_ENTER"
fi

# Generous: a sanitized game's exit checks take long on a busy machine.
for _ in $(seq 300); do kill -0 "$slalom_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$slalom_pid" 2>/dev/null; then
  gdb -batch -p "$slalom_pid" -ex 'thread apply all bt' >"$work/hang-stacks.txt" 2>&1 || true
  fail "the game still runs 30 s after it was asked to end (its stacks: $work/hang-stacks.txt)"
fi
status=0
wait "$slalom_pid" || status=$?
[ "$status" -eq 0 ] || fail "the game exited with status $status (see $work/slalom.log)"
if grep -q 'Sanitizer' "$work/slalom.log"; then fail "sanitizer report in $work/slalom.log"; fi

if [ "$plan" = full ]; then
  step="checking the rider in the snaps of the second and third runs"
  # A snap may come at the countdown's last frame (the start line, its
  # digit gone and no START yet) or once the countdown is over on a busy
  # machine: then the start line or the race, and the rider's pose, tell.
  for shot in "05-keys-held turned right_shift" "06-unfocused upright start"; do
    read -r name pose rider <<<"$shot"
    cut_snap "$name"
    if screens countdown-shown "$work/$name.ppm" >/dev/null; then
      check "$name" countdown start "$rider"
    elif ! screens race-on "$work/$name.ppm" "$work/ref/start.ppm" >/dev/null; then
      check "$name" course-pose start "$rider"
    else
      pose_check "$name" "$pose"
    fi
  done
  for shot in "07-keys-pressed-again turned" "08-menu-open-keys-held turned" "09-menu-open-keys-let-go upright"; do
    read -r name pose <<<"$shot"
    cut_snap "$name"
    pose_check "$name" "$pose"
  done
fi

step="reading the protocol log"
log=$work/slalom.log
need() {  # PATTERN WHAT
  grep -Eq "$1" "$log" || fail "the protocol log lacks $2 ($1)"
}
need " -> xdg_toplevel@[0-9]+\.set_title\(\"$caption\"\)" "the caption"
need ' -> xdg_toplevel@[0-9]+\.set_app_id\("io\.github\.slalomcrew\.slalom"\)' "the app id"
need ' -> xdg_surface@[0-9]+\.get_popup\(' "a menu as a Wayland popup"
commits=$(grep -Ec ' -> wl_surface@[0-9]+\.commit\(\)' "$log" || true)
[ "$commits" -ge 10 ] || fail "only $commits surface commits in the protocol log"
if [ "$scale" -gt 1 ]; then need " -> wl_surface@[0-9]+\.set_buffer_scale\($scale\)" "buffers at scale $scale"; fi
step="done"
rm -f "$work"/*.ppm
echo "PASS: on Wayland at scale $scale, $commits surface commits (screenshots in $work)"
