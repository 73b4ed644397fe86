# shellcheck shell=bash
# Helpers for scripts that play the real game in a window on an X server of
# their own (tests/xserver.sh): find its window and menu titles, grab the
# drawing area and check it with screens.py against references in $ref,
# click menu items with the mouse, run key sequences with xdotool.
# Source it after tests/xserver.sh; set $work (screenshots) and $ref
# (reference PPMs) first.

e2e_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tests/screen_checks.sh
. "$e2e_here/../screen_checks.sh"

fresh_work() {  # SCRIPT: $work emptied, with ref/ and a runtime folder; a failure names SCRIPT
  script=$1
  rm -rf "$work"
  ref=$work/ref
  mkdir -p "$ref" "$work/runtime"
  chmod 700 "$work/runtime"
}
on_failed_stop() { echo "${script:-$(basename "$0" .sh)}: stopped while ${step:-setting up} (status $1)" >&2; }

sleep_until() {  # MS since the epoch
  local left=$(($1 - $(now_ms)))
  if [ "$left" -gt 0 ]; then sleep "$(printf '%d.%03d' $((left / 1000)) $((left % 1000)))"; fi
}

draw_references() {  # SIM: slalom-sim ARGS... in $ref, then PPM copies of its PNGs
  local sim=$1 f; shift
  (cd "$ref" && "$sim" "$@" >/dev/null) || fail "slalom-sim could not draw the reference images"
  for f in "$ref"/*.png; do
    [ -e "${f%.png}.ppm" ] || /usr/bin/convert "$f" "ppm:${f%.png}.ppm"
  done
}

start_game() {  # SLALOM [ARG...]: starts it; sets slalom_pid, window, win_x, win_y, bar_h, area_y
  start_group "$work/slalom.log" "$@"
  slalom_pid=$started
  window=""
  local _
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
}

grab() {  # NAME: the drawing area as NAME.png and NAME.ppm
  xwd -root -silent -out "$work/root.xwd"
  /usr/bin/convert "$work/root.xwd" -crop "640x400+$win_x+$area_y" +repage -depth 8 \
    -write "$work/$1.png" "ppm:$work/$1.ppm"
}

grab_menubar() {  # NAME: the menu bar strip as NAME.ppm
  xwd -root -silent -out "$work/root.xwd"
  /usr/bin/convert "$work/root.xwd" -crop "640x$bar_h+$win_x+$win_y" +repage -depth 8 \
    -write "$work/$1.png" "ppm:$work/$1.ppm"
}

find_menu_titles() {  # sets title_x to the centre columns of ｹﾞｰﾑ and ｺｰｽ
  grab_menubar menubar
  mapfile -t title_x < <(screens menu-titles "$work/menubar.ppm")
  title_name=("ｹﾞｰﾑ" "ｺｰｽ")
  [ "${#title_x[@]}" -eq 2 ] || fail "menu bar: found ${#title_x[@]} titles, want 2 (ｹﾞｰﾑ ｺｰｽ)"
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

# The moments a check is about may pass by on the game's own clock faster
# than a busy machine converts and checks one screenshot. So the screen is
# snapped (xwd only, quick) over the whole moment, and the snaps checked
# after it, the check passing if one of them passes.
snap_burst() {  # NAME FROM_MS UNTIL_MS: snaps NAME-1.xwd, NAME-2.xwd, ... from FROM until UNTIL (one at least)
  local k=0
  rm -f "$work/$1"-*.xwd
  sleep_until "$2"
  while :; do
    k=$((k + 1))
    xwd -root -silent -out "$work/$1-$k.xwd"
    [ "$(now_ms)" -lt "$3" ] || break
    sleep 0.05
  done
}

check_burst() {  # NAME CHECK REFERENCE...: one snap of NAME's burst passes CHECK; it becomes NAME.png
  local name=$1 what=$2 shot message=""; shift 2
  local refs=() r snaps=("$work/$name"-*.xwd)
  for r in "$@"; do refs+=("$ref/$r.ppm"); done
  for shot in "${snaps[@]}"; do
    /usr/bin/convert "$shot" -crop "640x400+$win_x+$area_y" +repage -depth 8 \
      -write "$work/$name.png" "ppm:$work/$name.ppm"
    message=$(screens "$what" "$work/$name.ppm" "${refs[@]}") && { rm -f "$work/$name"-*.xwd; return 0; }
  done
  cp "$work/$name.png" "$work/FAILED-$name.png"
  fail "$message (no snap of ${#snaps[@]} passed; the last: $work/FAILED-$name.png)"
}

menubar_differs() {  # A B: how many pixels of two menu-bar strips differ
  /usr/bin/compare -metric AE "$work/$1.ppm" "$work/$2.ppm" null: 2>&1 || true
}

# Grabs the menu bar as NAME until it differs from the strip grabbed as
# BASE in at least MIN and at most MAX pixels, for up to 30 s: the repaint
# may be slow to come on a busy machine.
menubar_until() {  # NAME BASE MIN MAX: sets changed
  local deadline=$(($(now_ms) + 30000))
  while :; do
    grab_menubar "$1"
    changed=$(menubar_differs "$2" "$1")
    changed=${changed%%.*}
    [ "$changed" -ge "$3" ] && [ "$changed" -le "$4" ] && return 0
    [ "$(now_ms)" -lt "$deadline" ] || return 1
    sleep 0.2
  done
}

# The game's own sign that a run has begun: from the first countdown frame
# to the goal screen its course menu is greyed out in the menu bar.
wait_run_begun() {  # NAME: compares with bar-idle, the menu bar grabbed at idle
  menubar_until "$1" bar-idle 50 999999 ||
    fail "run begun: the menu bar still shows the idle menus ($changed pixels changed; $work/$1.png)"
}

menu_popup() {  # prints the open menu's geometry and window as X Y WIDTH HEIGHT ID
  local w geometry X Y WIDTH HEIGHT SCREEN WINDOW
  for w in $(xdotool search --onlyvisible --class slalom 2>/dev/null); do
    [ "$w" = "$window" ] && continue
    # A window Qt has closed since the search is no longer there to ask.
    geometry=$(xdotool getwindowgeometry --shell "$w" 2>/dev/null) || continue
    eval "$geometry"
    [ "$WIDTH" -gt 20 ] && [ "$HEIGHT" -gt 20 ] && echo "$X $Y $WIDTH $HEIGHT $w" && return 0
  done
  return 1
}

open_menu() {  # TITLE ITEM ITEMS: clicks menu TITLE (0, 1); sets item_x, item_y to its ITEM of ITEMS
  local title=$1 item=$2 items=$3 popup="" _
  xdotool mousemove "$((win_x + title_x[title]))" "$((win_y + bar_h / 2))" click 1
  # Generous: a busy machine may take seconds to open a menu.
  for _ in $(seq 300); do popup=$(menu_popup) && break; sleep 0.1; done
  [ -n "$popup" ] || fail "menu ${title_name[title]}: no menu opened on a click on its title"
  read -r px py pw ph popup_id <<<"$popup"
  item_x=$((px + pw / 2)) item_y=$((py + ph * (2 * item + 1) / (2 * items)))
}

menu_closed() {  # TITLE ITEM: the menu opened last closes after the click on ITEM
  local _
  # One quick look a time: a key sequence may wait for it (choose_keys).
  for _ in $(seq 600); do
    xdotool search --onlyvisible --class slalom 2>/dev/null | grep -qx "$popup_id" || return 0
    sleep 0.05
  done
  fail "menu ${title_name[$1]}: still open after a click on item $2"
}

choose() {  # TITLE ITEM ITEMS: clicks menu TITLE (0, 1), then its ITEM of ITEMS
  open_menu "$@"
  xdotool mousemove "$item_x" "$item_y" click 1
  menu_closed "$1" "$2"
}

# As choose, then a key sequence (see keys), once the menu is seen closed
# (keys sent before it is could go to the closing menu). Sets keys_t0, the
# moment the sequence starts: a busy machine may see the menu close late,
# so what must happen in the countdown comes early in the sequence.
choose_keys() {  # TITLE ITEM ITEMS XDOTOOL-COMMAND...
  choose "$1" "$2" "$3"
  shift 3
  keys_t0=$(now_ms)
  keys xdotool "$@"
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

end_game() {  # 終了 from the game menu; the game must exit with status 0
  choose 0 2 3
  local _ status=0
  # Generous: a sanitized game's exit checks take long on a busy machine.
  for _ in $(seq 300); do kill -0 "$slalom_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$slalom_pid" 2>/dev/null && fail "the game still runs 30 s after 終了"
  wait "$slalom_pid" || status=$?
  [ "$status" -eq 0 ] || fail "the game exited with status $status (see $work/slalom.log)"
  if grep -q 'Sanitizer' "$work/slalom.log"; then fail "sanitizer report in $work/slalom.log"; fi
}
