#!/usr/bin/env bash
# The game started where no window can open: each case must end with exit
# status 1 and one line on stderr saying which display failed and why,
# never with Qt's abort. The cases: no display at all, DISPLAY naming a
# display no server serves, an X server that accepts the connection but
# never answers (a stopped Xvfb), a Wayland session with no compositor
# (alone, and with X as the fallback), a Wayland socket whose compositor
# never answers, hangs up at once, sends garbage, or answers the game's
# check and then never Qt; an X display whose screen the server does not
# have, or named by Qt's own -display argument; names with control
# characters; a platform with no screen; a scale factor Qt cannot draw at.
# A compositor that hangs up, with a live X display, is no failure: the
# game opens its window on X.
#
# usage: no_display.sh SLALOM WORKDIR
set -euo pipefail

slalom=$(realpath "$1") work=$(realpath -m "$2")
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/xserver.sh
. "$here/../xserver.sh"

rm -rf "$work"
mkdir -p "$work"
short_runtime_dir
start_watchdog 100

# A display number no server answers on.
dead=""
for n in $(seq 700 799); do
  if ! timeout 5 xdpyinfo -display ":$n" >/dev/null 2>&1; then dead=":$n"; break; fi
done
[ -n "$dead" ] || fail "every display from :700 to :799 answers"

# A live X server, and one that stops answering once it is up.
mkdir -p "$work/live-x" "$work/silent-x"
start_xvfb "$work/live-x" 640x480x24
live_x=$DISPLAY
start_xvfb "$work/silent-x" 640x480x24
silent_x=$DISPLAY
kill -STOP "$started"
unset DISPLAY

# A Wayland socket nobody answers on: bound and listening, never read.
start_group "$work/silent-wayland.log" python3 -c '
import socket, sys, time
s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
s.bind(sys.argv[1]); s.listen(4); print("ready", flush=True); time.sleep(3600)' "$RUNTIME/silent-0"
for _ in $(seq 50); do grep -q ready "$work/silent-wayland.log" && break; sleep 0.1; done

# Wayland sockets that do answer, but not as a compositor would: HOW is
# hangup (accepts and closes at once), garbage (takes the first request,
# sends text, closes), once (answers the first sync round trip, then never
# reads again) or once-then-hangs-up (answers it, then takes the first
# request of every later connection and closes it). Each one that answers
# reads the client's first request before it does: a reply to a client that
# has not written yet would race its write (a busy machine then saw a hang-up
# instead of the garbage).
fake_compositor() {  # NAME HOW
  start_group "$work/$1.log" python3 -c '
import socket, struct, sys, time
s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
s.bind(sys.argv[1]); s.listen(8); print("ready", flush=True)
how, kept, answered = sys.argv[2], [], False
while True:
    c, _ = s.accept()
    if how == "hangup":
        c.close()
    elif how == "garbage":
        c.recv(64); c.sendall(b"HTTP/1.1 400 Bad Request\r\n\r\n"); c.close()
    elif not answered:
        c.recv(12); c.sendall(struct.pack("=III", 2, 12 << 16, 1)); c.close(); answered = True
    elif how == "once-then-hangs-up":
        c.recv(64); c.close()
    else:
        kept.append(c)' "$RUNTIME/$1" "$2"
  for _ in $(seq 50); do grep -q ready "$work/$1.log" && break; sleep 0.1; done
}
fake_compositor hangup-0 hangup
fake_compositor garbage-0 garbage
fake_compositor once-0 once
fake_compositor once-hup-0 once-then-hangs-up

failures=0
expect() {  # NAME PATTERN [ENV...] [-- ARG...]: the game fails in one line matching PATTERN
  local name=$1 pattern=$2 status=0 envs=() args=(); shift 2
  while [ $# -gt 0 ] && [ "$1" != -- ]; do envs+=("$1"); shift; done
  [ $# -gt 0 ] && shift && args=("$@")
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE \
    XDG_RUNTIME_DIR="$RUNTIME" "${envs[@]}" timeout 60 "$slalom" "${args[@]}" \
    >"$work/$name.out" 2>"$work/$name.err" || status=$?
  local lines
  lines=$(wc -l <"$work/$name.err")
  if [ "$status" -ne 1 ] || [ "$lines" -ne 1 ] || ! grep -Eq "$pattern" "$work/$name.err" ||
    LC_ALL=C grep -q '[[:cntrl:]]' "$work/$name.err"; then
    echo "FAIL: $name: exit status $status, $lines lines on stderr, want 1 and one line matching /$pattern/ with no control characters:" >&2
    sed 's/^/  | /' "$work/$name.err" | cat -v >&2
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
expect dead-x-by-qt-argument "^slalom: cannot open a window on display '$dead': no X server answers" \
  DISPLAY="$live_x" -- -display "$dead"
expect offscreen-argument-but-x-platform "^slalom: cannot open a window on display '$dead': no X server answers" \
  QT_QPA_PLATFORM=offscreen DISPLAY="$dead" -- -platform xcb
expect silent-x "^slalom: cannot open a window on display '$silent_x': the X server does not answer" \
  DISPLAY="$silent_x"
expect no-such-screen "^slalom: cannot open a window on display '$live_x.5': the X server has no such screen$" \
  DISPLAY="$live_x.5"
expect control-characters "^slalom: cannot open a window on display '\\\\x1b\\[2J:9\\\\x07': " \
  DISPLAY=$'\e[2J:9\a'
expect no-compositor "^slalom: cannot open a window on Wayland display 'none-0': no compositor at .*/runtime/none-0 \(No such file or directory\), nor on display '$dead': no X server" \
  WAYLAND_DISPLAY=none-0 DISPLAY="$dead"
expect no-compositor-only "^slalom: cannot open a window on Wayland display 'none-0': no compositor at [^,]*$" \
  WAYLAND_DISPLAY=none-0 QT_QPA_PLATFORM=wayland
expect silent-compositor "^slalom: cannot open a window on Wayland display 'silent-0': the compositor at .* does not answer$" \
  WAYLAND_DISPLAY=silent-0 QT_QPA_PLATFORM=wayland
expect compositor-hangs-up "^slalom: cannot open a window on Wayland display 'hangup-0': the compositor at .* hung up( \(.*\))?, nor on display '$dead': no X server" \
  WAYLAND_DISPLAY=hangup-0 DISPLAY="$dead"
expect garbage-compositor "^slalom: cannot open a window on Wayland display 'garbage-0': what answers at .* is not a Wayland compositor$" \
  WAYLAND_DISPLAY=garbage-0 QT_QPA_PLATFORM=wayland
expect compositor-answers-once "^slalom: cannot open a window on Wayland display 'once-0': it stopped answering \(waited 5 s\)$" \
  WAYLAND_DISPLAY=once-0 QT_QPA_PLATFORM=wayland
# Qt's own word, or the game's when it asks again before making the window.
expect compositor-answers-once-then-hangs-up \
  "^slalom: cannot open a window on Wayland display 'once-hup-0': (The Wayland connection broke|the compositor at .*/once-hup-0 hung up)" \
  WAYLAND_DISPLAY=once-hup-0 QT_QPA_PLATFORM=wayland
if [ ! -e /dev/fb0 ]; then
  expect no-screen "^slalom: cannot open a window on linuxfb: Qt finds no screen there$" QT_QPA_PLATFORM=linuxfb
fi
expect scale-factor-zero "^slalom: QT_SCALE_FACTOR=0 is no scale factor to draw the window at" \
  QT_SCALE_FACTOR=0 QT_QPA_PLATFORM=offscreen

# A compositor that hangs up is no answer: with a live X display the game
# opens its window there, and says nothing, whether the list of platforms
# to try comes from the session or from Qt's -platform argument.
opens_on_x() {  # NAME [ARG...]
  local name=$1 status=0; shift
  env -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE XDG_RUNTIME_DIR="$RUNTIME" WAYLAND_DISPLAY=hangup-0 \
    DISPLAY="$live_x" "$slalom" "$@" >"$work/$name.out" 2>"$work/$name.err" &
  local game=$!
  if DISPLAY="$live_x" timeout 30 xdotool search --sync --onlyvisible --pid "$game" >/dev/null; then
    echo "ok: $name: the window opened on X"
  else
    echo "FAIL: $name: no window on $live_x" >&2
    failures=$((failures + 1))
  fi
  kill "$game" 2>/dev/null
  wait "$game" || status=$?
  if [ "$status" -ne 143 ] || [ -s "$work/$name.err" ]; then
    echo "FAIL: $name: exit status $status (want 143, ended by the test), stderr:" >&2
    sed 's/^/  | /' "$work/$name.err" >&2
    failures=$((failures + 1))
  fi
}
opens_on_x compositor-hangs-up-x-answers
opens_on_x compositor-hangs-up-x-answers-by-qt-argument -platform 'wayland;xcb'

[ "$failures" -eq 0 ] || fail "$failures of the cases above"
echo "PASS"
