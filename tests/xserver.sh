# shellcheck shell=bash
# Shared by the scripts that run the game on an X server of their own:
# every process started in a process group of its own and all of them
# stopped when the script ends, whatever happens; an Xvfb on a free display.
# Source it near the top of the script. A script may define
# on_failed_stop STATUS to say what it was doing when it failed.

pids=()
# Folders of short_runtime_dir, removed at exit.
short_dirs=()

# Sets RUNTIME to a fresh runtime folder (mode 0700) with a short path in
# the temporary folder, removed at exit: a socket's path has at most 107
# bytes, which a folder deep in a build tree can leave too little of.
short_runtime_dir() {
  local dir
  dir=$(mktemp -d)
  short_dirs+=("$dir")
  RUNTIME=$dir/runtime
  mkdir -m 700 "$RUNTIME"
}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

start_group() {  # LOG PROGRAM ARG...: starts it as a process group leader
  local log=$1; shift
  setsid "$@" >"$log" 2>&1 &
  started=$!
  pids+=("$started")
}

stop_group() {  # PID: TERM, then KILL if it has not gone within 3 s
  local pid=$1 i sockets
  kill -0 -- "-$pid" 2>/dev/null || { wait "$pid" 2>/dev/null || true; return 0; }
  sockets=$(x_sockets "$pid")
  note_x_sockets $sockets
  kill -TERM -- "-$pid" 2>/dev/null || true
  # A stopped process (a test's frozen X server) takes the TERM once woken.
  kill -CONT -- "-$pid" 2>/dev/null || true
  for i in $(seq 30); do
    kill -0 -- "-$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL -- "-$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  # An X server that did not go on its own leaves its sockets behind; one
  # that a new server listens on again is that server's.
  for i in $sockets; do
    [ -S "$i" ] && ! socket_answers "$i" && rm -f "$i" "/tmp/.X${i##*/X}-lock"
  done
  return 0
}

socket_answers() {  # PATH: true if something listens on that Unix socket
  python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).connect(sys.argv[1])' "$1" 2>/dev/null
}

# Under test.sh the X sockets of the run's servers are noted, so that its
# check of what the run left behind can tell them from other programs'.
x_sockets_seen=()
note_x_sockets() {  # PATH...
  [ $# -gt 0 ] || return 0
  x_sockets_seen+=("$@")
  if [ -n "${SLALOM_TEST_XLIST:-}" ]; then printf '%s\n' "$@" >>"$SLALOM_TEST_XLIST"; fi
}

x_sockets() {  # PID: the X display sockets (/tmp/.X11-unix/X*) the process listens on
  local inodes
  inodes=$(find "/proc/$1/fd" -lname 'socket:*' -printf '%l\n' 2>/dev/null | tr -dc '0-9\n') || true
  [ -n "$inodes" ] || return 0
  awk 'NR == FNR { want[$1] = 1; next } ($7 in want) && $8 ~ /^\/tmp\/\.X11-unix\/X[0-9]+$/ { print $8 }' \
    <(echo "$inodes") /proc/net/unix
}

cleanup() {
  local status=$? i
  trap - EXIT INT TERM
  if [ "$status" -ne 0 ] && declare -F on_failed_stop >/dev/null; then on_failed_stop "$status"; fi
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do stop_group "${pids[i]}"; done
  [ "${#short_dirs[@]}" -eq 0 ] || rm -rf "${short_dirs[@]}"
  # Also the sockets of a server that died before it was stopped.
  for i in "${x_sockets_seen[@]}"; do
    [ -S "$i" ] && ! socket_answers "$i" && rm -f "$i" "/tmp/.X${i##*/X}-lock"
  done
  exit "$status"
}
trap cleanup EXIT
trap 'echo "FAIL: interrupted" >&2; exit 130' INT
trap 'echo "FAIL: terminated (out of time?)" >&2; exit 143' TERM

start_watchdog() {  # SECONDS: ends the script first if it hangs, inside CTest's timeout
  start_group /dev/null sh -c "sleep $1; kill -TERM $$"
}

# -displayfd: Xvfb picks a free display itself and writes its number once
# it accepts clients, so servers of tests running side by side never clash.
# -noreset: by default the server resets whenever its last client leaves,
# and a client connecting during the reset is refused ("could not connect
# to display"); the xdotool polls before the game is up leave it often.
# -r: no auto-repeat. A held key repeats as release and press pairs, and
# Qt tells such a pair from a real release only when the press is already
# there as it reads the release; on a busy machine it often is not, and
# the game rightly takes the key as let go for a tick. Held means held here.
start_xvfb() {  # WORKDIR SCREEN (e.g. 1024x768x24): exports DISPLAY
  start_group "$1/xvfb.log" Xvfb -displayfd 3 -noreset -r -screen 0 "$2" -nolisten tcp 3>"$1/display"
  local _
  # A generous cap: on a busy machine the server may take seconds to start.
  for _ in $(seq 300); do
    grep -q '^[0-9]' "$1/display" 2>/dev/null && break
    sleep 0.1
  done
  grep -q '^[0-9]' "$1/display" || fail "Xvfb gave no display number (see $1/xvfb.log)"
  DISPLAY=":$(head -n1 "$1/display")"
  export DISPLAY
  note_x_sockets "/tmp/.X11-unix/X${DISPLAY#:}"
}
