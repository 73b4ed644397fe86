#!/bin/sh
# SIGINT or SIGTERM in the middle of a run ends slalom-sim by that signal
# and leaves no file behind: no temporary file and no target.
# usage: check_interrupt.sh TOOL WORKDIR SIGNAL
set -u
tool=$1 work=$2 sig=$3
rm -rf "$work" && mkdir -p "$work" || exit 1
status=0
fail() { echo "FAIL: $*"; status=1; }

# An endless glide to the left: the image of tick 1 is written at once, the
# one of the last tick would be written long after the signal.
(cd "$work" && exec "$tool" --course 1 --keys LLLLLL --max-ticks 1000000 \
  --png-at 1 first.png --png-at 1000000 last.png) >/dev/null 2>"$work.err" &
pid=$!
n=0
while [ -z "$(ls -A "$work")" ] && [ "$n" -lt 1200 ]; do
  sleep 0.05
  n=$((n + 1))
done
[ -n "$(ls -A "$work")" ] || fail "the image of tick 1 never appeared in a temporary file"
kill -s "$sig" "$pid"
wait "$pid"
rc=$?
[ "$rc" -gt 128 ] && [ "$(kill -l "$rc")" = "$sig" ] || fail "exit code $rc, not ended by SIG$sig"
[ -z "$(ls -A "$work")" ] || fail "files left behind: $(ls -A "$work")"
[ "$status" -eq 0 ] && echo "PASS: ended by SIG$sig, nothing left"
exit "$status"
