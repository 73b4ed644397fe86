#!/usr/bin/env bash
# The game started where no window can open: each case must end with exit
# status 1 and one line on stderr saying which display failed and why,
# never with Qt's abort. The cases: no display at all, DISPLAY naming a
# display no server serves, an X server that accepts the connection but
# never answers (a stopped Xvfb), a Wayland session with no compositor
# (alone, and with X as the fallback), and a Wayland socket whose
# compositor never answers.
#
# usage: no_display.sh SLALOM WORKDIR
set -euo pipefail

slalom=$(realpath "$1") work=$(realpath -m "$2")
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/xserver.sh
. "$here/../xserver.sh"

rm -rf "$work"
mkdir -p "$work/runtime"
chmod 700 "$work/runtime"
start_watchdog 100

# A display number no server answers on.
dead=""
for n in $(seq 700 799); do
  if ! timeout 5 xdpyinfo -display ":$n" >/dev/null 2>&1; then dead=":$n"; break; fi
done
[ -n "$dead" ] || fail "every display from :700 to :799 answers"

# An X server that stops answering once it is up.
start_xvfb "$work" 640x480x24
silent_x=$DISPLAY
kill -STOP "$started"

# A Wayland socket nobody answers on: bound and listening, never read.
start_group "$work/silent-wayland.log" python3 -c '
import socket, sys, time
s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
s.bind(sys.argv[1]); s.listen(4); print("ready", flush=True); time.sleep(3600)' "$work/runtime/silent-0"
for _ in $(seq 50); do grep -q ready "$work/silent-wayland.log" && break; sleep 0.1; done

failures=0
expect() {  # NAME PATTERN ENV...: the game under ENV fails in one line matching PATTERN
  local name=$1 pattern=$2 status=0; shift 2
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE \
    XDG_RUNTIME_DIR="$work/runtime" "$@" timeout 60 "$slalom" >"$work/$name.out" 2>"$work/$name.err" ||
    status=$?
  local lines
  lines=$(wc -l <"$work/$name.err")
  if [ "$status" -ne 1 ] || [ "$lines" -ne 1 ] || ! grep -Eq "$pattern" "$work/$name.err"; then
    echo "FAIL: $name: exit status $status, $lines lines on stderr, want 1 and one line matching /$pattern/:" >&2
    sed 's/^/  | /' "$work/$name.err" >&2
    failures=$((failures + 1))
  else
    echo "ok: $name: $(cat "$work/$name.err")"
  fi
}

expect no-display "^slalom: cannot open a window on an X display: DISPLAY is not set$"
expect dead-x "^slalom: cannot open a window on display '$dead': no X server answers there" \
  DISPLAY="$dead"
expect dead-x-named-by-qt "^slalom: cannot open a window on display '$dead': no X server answers" \
  DISPLAY="$dead" QT_QPA_PLATFORM=xcb
expect silent-x "^slalom: cannot open a window on display '$silent_x': the X server does not answer" \
  DISPLAY="$silent_x"
expect no-compositor "^slalom: cannot open a window on Wayland display 'none-0': no compositor at .*/runtime/none-0 \(No such file or directory\), nor on display '$dead': no X server" \
  WAYLAND_DISPLAY=none-0 DISPLAY="$dead"
expect no-compositor-only "^slalom: cannot open a window on Wayland display 'none-0': no compositor at [^,]*$" \
  WAYLAND_DISPLAY=none-0 QT_QPA_PLATFORM=wayland
expect silent-compositor "^slalom: cannot open a window on Wayland display 'silent-0': the compositor at .* does not answer$" \
  WAYLAND_DISPLAY=silent-0 QT_QPA_PLATFORM=wayland

[ "$failures" -eq 0 ] || fail "$failures of the cases above"
echo "PASS"
