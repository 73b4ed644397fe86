# shellcheck shell=bash
# Screen checks shared by the scripts that play the real game, on X
# (tests/e2e/game_window.sh) and on Wayland (tests/wayland): screens.py
# against references, and grabs repeated until a check passes. The script
# that sources this sets $work (screenshots) and $ref (reference PPMs) and
# defines grab NAME (the drawing area as $work/NAME.ppm) and check NAME
# CHECK REFERENCE... (the last grab passes CHECK, or the script fails).

screen_checks_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
screens() { python3 "$screen_checks_here/e2e/screens.py" "$@"; }

now_ms() { date +%s%3N; }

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
