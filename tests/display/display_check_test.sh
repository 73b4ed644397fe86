#!/usr/bin/env bash
# run.sh's display check, case by case, against sockets made here: it must
# say nothing where a Wayland compositor or an X server listens and exactly
# one line where none does; run.sh itself must stop with that one line, and
# build nothing, when no display is set at all.
# usage: display_check_test.sh SOURCE_DIR WORKDIR
set -euo pipefail
src=$(realpath "$1") work=$(realpath -m "$2")
rm -rf "$work"
mkdir -p "$work/runtime" "$work/x11"
chmod 700 "$work/runtime"
listen() {  # PATH: a Unix socket bound at PATH, as a server leaves it
  python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' "$1"
}
listen "$work/runtime/wl-live"
listen "$work/x11/X5"

failures=0
# what | expected (ok or one-line) | the environment
cases=(
  "Wayland session without X|ok|WAYLAND_DISPLAY=wl-live"
  "Wayland socket by path|ok|WAYLAND_DISPLAY=$work/runtime/wl-live"
  "Wayland and X|ok|WAYLAND_DISPLAY=wl-live DISPLAY=:5"
  "compositor gone, XWayland left|ok|WAYLAND_DISPLAY=wl-dead DISPLAY=:5"
  "X session|ok|DISPLAY=:5"
  "X screen named|ok|DISPLAY=:5.0"
  "X by unix: name|ok|DISPLAY=unix:5"
  "remote X server|ok|DISPLAY=localhost:10.0"
  "nothing set|one-line|"
  "compositor gone, no X|one-line|WAYLAND_DISPLAY=wl-dead"
  "X server gone|one-line|DISPLAY=:6"
  "both gone|one-line|WAYLAND_DISPLAY=wl-dead DISPLAY=:6"
  "no runtime directory|one-line|WAYLAND_DISPLAY=wl-live XDG_RUNTIME_DIR="
)
for c in "${cases[@]}"; do
  IFS='|' read -r what want assignments <<<"$c"
  # shellcheck disable=SC2086 # the assignments are words on purpose
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$work/runtime" X11_SOCKET_DIR="$work/x11" \
    $assignments bash -c '. "$1/scripts/display.sh"; display_usable' sh "$src" 2>&1) && got=ok || got=failed
  lines=$(grep -c . <<<"$out" || true)
  case "$want" in
    ok) [ "$got" = ok ] && [ "$lines" -eq 0 ] || { echo "FAIL: $what: $got, said: $out"; failures=$((failures + 1)); } ;;
    one-line) [ "$got" = failed ] && [ "$lines" -eq 1 ] || { echo "FAIL: $what: $got, said $lines lines: $out"; failures=$((failures + 1)); } ;;
  esac
done

# The whole script, with no display at all: one line, status 1, no build.
status=0
out=$(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 "$src/run.sh" 2>&1) || status=$?
if [ "$status" -ne 1 ] || [ "$(grep -c . <<<"$out")" -ne 1 ] || [[ "$out" != slalom:* ]]; then
  echo "FAIL: run.sh without a display: status $status, said: $out"
  failures=$((failures + 1))
fi
[ "$failures" -eq 0 ] || exit 1
echo "PASS: ${#cases[@]} display cases and run.sh without a display"
