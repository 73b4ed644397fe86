#!/usr/bin/env bash
# The game's command line, with no display at all: --help and --version
# answer on standard output and exit 0 without opening a window; --help
# wins over --version; anything after "--" and any other argument is
# ignored, so the game goes on to open its window, finds no display and
# says so in one line with status 1. Standard output that cannot be written
# is status 1 with one line.
# usage: command_line.sh GAME VERSION
set -uo pipefail
game=$1 version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
bad() { echo "FAIL: $*"; failures=$((failures + 1)); }
nodisplay() { env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE -u QT_QPA_PLATFORM "$@"; }

# name ; arguments ; status ; stdout's first line ('' none) ; stderr pattern ('' empty)
no_window='^slalom: cannot open a window on an X display: DISPLAY is not set$'
while IFS=';' read -r name args status first err; do
  [ -z "$name" ] && continue
  read -r -a argv <<<"$args"
  got=0
  nodisplay timeout 30 "$game" "${argv[@]}" >"$work/out" 2>"$work/err" || got=$?
  out_first=$(head -n1 "$work/out")
  [ "$got" -eq "$status" ] || bad "$name: exit status $got, want $status"
  [ "$out_first" = "$first" ] || bad "$name: stdout begins '$out_first', want '$first'"
  if [ -z "$err" ]; then
    [ ! -s "$work/err" ] || bad "$name: stderr: $(cat "$work/err")"
  else
    [ "$(wc -l <"$work/err")" -eq 1 ] && grep -Eq "$err" "$work/err" || bad "$name: stderr '$(cat "$work/err")', want one line /$err/"
  fi
done <<EOF2
version;--version;0;slalom $version;
help;--help;0;Usage: slalom [--help | --version];
help wins;--version --help;0;Usage: slalom [--help | --version];
after Qt's own options;-platform xcb --version;0;slalom $version;
after an unknown one;--fullscreen --version;0;slalom $version;
no arguments;;1;;$no_window
nothing but the end of options;--;1;;$no_window
after the end of options;-- --help;1;;$no_window
near misses;--helpme -version -h;1;;$no_window
EOF2

# The whole usage: what the game is, no options, the keys, the manual.
nodisplay "$game" --help >"$work/help"
for want in 'slalom game' 'takes no options' 'Left, Right' 'Shift' 'man 6 slalom'; do
  grep -q -- "$want" "$work/help" || bad "--help does not say '$want'"
done
long=$(awk 'length > 79' "$work/help")
[ -z "$long" ] || bad "--help has lines over 79 columns: $long"

for arg in --help --version; do
  got=0
  nodisplay "$game" "$arg" >/dev/full 2>"$work/err" || got=$?
  [ "$got" -eq 1 ] || bad "$arg to a full disk: exit status $got, want 1"
  grep -qx 'slalom: cannot write to standard output: No space left on device' "$work/err" ||
    bad "$arg to a full disk: stderr '$(cat "$work/err")'"
done

[ "$failures" -eq 0 ] || exit 1
echo "PASS: --help and --version answer without a display; other arguments are ignored"
