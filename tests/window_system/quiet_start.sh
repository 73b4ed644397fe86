#!/usr/bin/env bash
# The game opens its window saying nothing and making nothing. It writes no
# files, and Qt is kept from making a runtime folder for it: with
# XDG_RUNTIME_DIR unset, naming a missing path, or naming a folder others
# may enter, nothing appears in the temporary folder (where Qt would make
# /tmp/runtime-USER) nor at the path named; a fit runtime folder is used as
# it is. Under a Japanese locale, where Qt gives the menu font's family its
# Japanese name (IPAゴシック), the installed font is not taken for missing.
#
# usage: quiet_start.sh SLALOM WORKDIR
set -euo pipefail

slalom=$(realpath "$1") work=$(realpath -m "$2")
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/xserver.sh
. "$here/../xserver.sh"

rm -rf "$work"
mkdir -p "$work"
start_watchdog 200
start_xvfb "$work" 640x480x24

failures=0
check() {  # NAME: unset, missing, open, fit or japanese
  local name=$1 runtime="$work/$1/runtime" status=0
  mkdir -p "$work/$name/tmp"
  case $name in
    open) mkdir -m 755 "$runtime" ;;
    fit | japanese) mkdir -m 700 "$runtime" ;;
  esac
  local envs=(-u XDG_RUNTIME_DIR TMPDIR="$work/$name/tmp" LANG=C.UTF-8)
  [ "$name" = unset ] || envs+=(XDG_RUNTIME_DIR="$runtime")
  [ "$name" = japanese ] && envs+=(LANG=ja_JP.UTF-8)
  env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE "${envs[@]}" "$slalom" \
    >"$work/$name.out" 2>"$work/$name.err" &
  local game=$!  # the game itself: env runs it in its own place
  timeout 30 xdotool search --sync --onlyvisible --pid "$game" >/dev/null ||
    { echo "FAIL: $name: no window" >&2; failures=$((failures + 1)); }
  kill "$game" 2>/dev/null || true
  wait "$game" || status=$?
  local made
  made=$(cd "$work/$name" && find . -mindepth 1 ! -path ./tmp ! -path ./runtime | sort | tr '\n' ' ')
  if [ "$status" -ne 143 ] || [ -s "$work/$name.err" ] || [ -n "$made" ] ||
    { [ "$name" = missing ] && [ -e "$runtime" ]; }; then
    echo "FAIL: $name: exit status $status (want 143, ended by the test); made: ${made:-nothing}$([ "$name" = missing ] && [ -e "$runtime" ] && echo ", and $runtime"); stderr:" >&2
    sed 's/^/  | /' "$work/$name.err" >&2
    failures=$((failures + 1))
  else
    echo "ok: $name"
  fi
  if [ "$name" = open ] && [ "$(stat -c %a "$runtime")" != 755 ]; then
    echo "FAIL: open: the folder's mode was changed" >&2
    failures=$((failures + 1))
  fi
}

for name in unset missing open fit japanese; do check "$name"; done
[ "$failures" -eq 0 ] || fail "$failures of the cases above"
echo "PASS"
