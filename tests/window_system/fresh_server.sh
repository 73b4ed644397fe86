#!/usr/bin/env bash
# The game started on an X server that has no other client, as a bare Xvfb
# or a session's first program meets it: such a server resets each time
# its last client leaves, and the game's own look at the display beforehand
# must not leave it resetting just as Qt connects. Each round starts a
# fresh server that resets and the game at once; the game's window must
# show and nothing may be said on stderr.
#
# usage: fresh_server.sh SLALOM WORKDIR [ROUNDS]
set -euo pipefail

slalom=$(realpath "$1") work=$(realpath -m "$2") rounds=${3:-12}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/xserver.sh
. "$here/../xserver.sh"

rm -rf "$work"
mkdir -p "$work/runtime"
chmod 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
start_watchdog $((rounds * 20))

for round in $(seq "$rounds"); do
  dir="$work/round-$round"
  mkdir -p "$dir"
  # Without -noreset: the server resets whenever its last client leaves.
  start_group "$dir/xvfb.log" Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$dir/display"
  server=$started
  for _ in $(seq 300); do grep -q '^[0-9]' "$dir/display" && break; sleep 0.1; done
  grep -q '^[0-9]' "$dir/display" || fail "round $round: Xvfb gave no display number"
  export DISPLAY=":$(head -n1 "$dir/display")"
  start_group "$dir/game.log" env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$slalom"
  game=$started
  # Asked only once the game has had time to connect, so that these looks
  # are never the server's last client themselves.
  shown=0
  for _ in $(seq 150); do
    sleep 0.2
    kill -0 "$game" 2>/dev/null || break
    if xdotool search --onlyvisible --name 'ザンバロ' >/dev/null 2>&1; then shown=1; break; fi
  done
  [ "$shown" = 1 ] || { sed 's/^/  | /' "$dir/game.log" >&2; fail "round $round: the window never showed"; }
  [ ! -s "$dir/game.log" ] || { sed 's/^/  | /' "$dir/game.log" >&2; fail "round $round: the game said something"; }
  stop_group "$game"
  stop_group "$server"
  echo "ok: round $round on $DISPLAY"
done
echo "the window showed on $rounds fresh servers"
