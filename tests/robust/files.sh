#!/usr/bin/env bash
# The real game under strace in a window on an X server of its own, played
# through its menus with xdotool: course 2, start, the whole run, the
# high-score screen, end. Then strace_files.py checks that it wrote no file
# outside its runtime directory and touched no file of its own, and lists
# what the toolkit read. HOME is a fresh empty directory, so nothing of the
# user's is read and anything written there would show.
#
# usage: files.sh SLALOM WORKDIR
set -euo pipefail

slalom=$1 work=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/xserver.sh
. "$here/../xserver.sh"
# shellcheck source=tests/e2e/game_window.sh
. "$here/../e2e/game_window.sh"

rm -rf "$work"
mkdir -p "$work/home" "$work/runtime" "$work/trace"
chmod 700 "$work/runtime"
# Our own watchdog inside the CTest timeout, so that a hang still cleans up.
start_watchdog 100

start_xvfb "$work" 1024x768x24

unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS XAUTHORITY
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb
traced="strace -ff -qq -y -e trace=%file,write,pwrite64,writev,pwritev,ftruncate,fallocate"
traced+=" -e signal=none -o $work/trace/t"
start_group "$work/slalom.log" $traced "$slalom"
game=$started

window=""
for _ in $(seq 300); do
  window=$(xdotool search --onlyvisible --name 'ザンバロだ！！' 2>/dev/null | head -n1) && [ -n "$window" ] && break
  kill -0 "$game" 2>/dev/null || fail "the game exited at start-up: $(cat "$work/slalom.log")"
  sleep 0.1
done
[ -n "$window" ] || fail "no visible window captioned ザンバロだ！！"
xdotool windowfocus --sync "$window"
eval "$(xdotool getwindowgeometry --shell "$window")"
bar_y=$((Y + (HEIGHT - 400) / 2))

# Opens the game menu, moves RIGHT menus to the right, and picks item N by
# keyboard: N times Down, then Return. It waits for the menu to open (a
# click the game is too busy for is made again) and to close again.
pick() {
  local right=$1 n=$2 keys=() tries
  for tries in $(seq 10); do
    xdotool mousemove "$((X + 20))" "$bar_y" click 1
    for _ in $(seq 30); do menu_popup >/dev/null && break 2; sleep 0.1; done
  done
  menu_popup >/dev/null || fail "the game menu did not open on $tries clicks on its title"
  # Moving to the next menu by keyboard highlights its first item already.
  for _ in $(seq "$right"); do keys+=(Right); n=$((n - 1)); done
  for _ in $(seq "$n"); do keys+=(Down); done
  xdotool key --delay 80 "${keys[@]}" Return
  for _ in $(seq 300); do menu_popup >/dev/null || return 0; sleep 0.1; done
  fail "a menu is still open after its item was picked"
}

# The colours of the drawing area's pixels X Y, X Y, ... on one screenshot,
# as #RRGGBB words.
pixels() {
  xwd -root -silent -out "$work/root.xwd"
  /usr/bin/convert "$work/root.xwd" "$work/last.png"
  while [ $# -ge 2 ]; do
    /usr/bin/convert "$work/root.xwd" -crop "1x1+$((X + $1))+$((Y + HEIGHT - 400 + $2))" \
      -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | head -n1
    shift 2
  done | tr '\n' ' '
}

pick 1 2    # ｺｰｽ2, by Right from the game menu
pick 0 1    # ｽﾀｰﾄ
# The countdown, the race and the goal sequence: until the goal sequence's
# light-cyan band over the top of the race view shows the wipe's white in
# column 10, next to the band's colour left in the odd column 11 (in the
# race both are the light cyan of the race view's top).
goal='#FFFFFF #00FFFF '
for _ in $(seq 120); do
  [ "$(pixels 10 10 11 10)" = "$goal" ] && break
  sleep 0.5
done
[ "$(pixels 10 10 11 10)" = "$goal" ] || fail "no goal screen after the run (see $work/last.png)"
pick 0 2    # ﾊｲｽｺｱ
pick 0 3    # 終了
for _ in $(seq 300); do
  kill -0 "$game" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$game" 2>/dev/null && fail "the game did not end on its end item"
status=0
wait "$game" || status=$?
[ "$status" -eq 0 ] || fail "the game ended with status $status: $(cat "$work/slalom.log")"

python3 "$here/strace_files.py" --exe "$slalom" --home "$HOME" --cwd "$PWD" \
  --allow "$XDG_RUNTIME_DIR" --allow /dev/null "$work"/trace/t.*
