# shellcheck shell=bash
# Shared by the scripts that run the game on an X server of their own:
# every process started in a process group of its own and all of them
# stopped when the script ends, whatever happens; an Xvfb on a free display.
# Source it near the top of the script. A script may define
# on_failed_stop STATUS to say what it was doing when it failed.

pids=()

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
  local pid=$1 i
  kill -TERM -- "-$pid" 2>/dev/null || return 0
  for i in $(seq 30); do
    kill -0 -- "-$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL -- "-$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

cleanup() {
  local status=$? i
  trap - EXIT INT TERM
  if [ "$status" -ne 0 ] && declare -F on_failed_stop >/dev/null; then on_failed_stop "$status"; fi
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do stop_group "${pids[i]}"; done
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
start_xvfb() {  # WORKDIR SCREEN (e.g. 1024x768x24): exports DISPLAY
  start_group "$1/xvfb.log" Xvfb -displayfd 3 -noreset -screen 0 "$2" -nolisten tcp 3>"$1/display"
  local _
  # A generous cap: on a busy machine the server may take seconds to start.
  for _ in $(seq 300); do
    grep -q '^[0-9]' "$1/display" 2>/dev/null && break
    sleep 0.1
  done
  grep -q '^[0-9]' "$1/display" || fail "Xvfb gave no display number (see $1/xvfb.log)"
  DISPLAY=":$(head -n1 "$1/display")"
  export DISPLAY
}
