#!/bin/sh
# Runs the real-clock race while stress-ng keeps every core busy. stress-ng
# is started here and stopped whatever happens: by the trap on any exit or
# signal, and, should this script be killed outright (as CTest does at its
# timeout), by the kernel's parent-death signal, its workers following their
# parent; its own timeout is the last resort.
#
# usage: load.sh ROBUST_REAL_CLOCK
set -eu
run=$1
workers=$(nproc)

stress="" race=""
stop() {
  for pid in $race $stress; do
    kill -TERM "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  race="" stress=""
}
trap 'stop' EXIT
trap 'stop; exit 130' INT
trap 'stop; exit 143' TERM HUP

setpriv --pdeathsig KILL stress-ng --cpu "$workers" --timeout 90s --quiet &
stress=$!
sleep 1
kill -0 "$stress" 2>/dev/null || { echo "load: stress-ng did not start" >&2; exit 1; }
echo "load: stress-ng with $(ps -o pid= --ppid "$stress" | wc -l) cpu workers on $(nproc) cores"
# In the background, so that a signal reaches the trap at once.
setpriv --pdeathsig KILL "$run" &
race=$!
status=0
wait "$race" || status=$?
race=""
exit "$status"
