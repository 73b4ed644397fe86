#!/bin/sh
# SIGINT or SIGTERM in the middle of a run ends slalom-sim by that signal
# and leaves no file behind: no temporary file and no target. SIGKILL, which
# cannot be caught, leaves none either.
# usage: check_interrupt.sh TOOL WORKDIR SIGNAL
set -u
tool=$1 work=$2 sig=$3
rm -rf "$work" && mkdir -p "$work/run" || exit 1
mkfifo "$work/csv" || exit 1
status=0
fail() { echo "FAIL: $*"; status=1; }

# An endless glide to the left: the image of tick 1 is written at once, the
# one of the last tick would be written long after the signal.
(cd "$work/run" && exec "$tool" --course 1 --keys LLLLLL --max-ticks 1000000 \
  --png-at 1 first.png --png-at 1000000 last.png) >"$work/csv" 2>"$work.err" &
pid=$!
# The row of tick 2 is printed after the image of tick 1 was written.
exec 3<"$work/csv"
tick=0
while [ "$tick" -lt 2 ] && IFS=, read -r tick rest <&3; do
  case $tick in *[!0-9]*|'') tick=0 ;; esac
done
[ "$tick" -ge 2 ] || fail "the run printed no row for tick 2"
kill -s "$sig" "$pid"
cat <&3 >/dev/null
exec 3<&-
wait "$pid"
rc=$?
[ "$rc" -gt 128 ] && [ "$(kill -l "$rc")" = "$sig" ] || fail "exit code $rc, not ended by SIG$sig"
[ -z "$(ls -A "$work/run")" ] || fail "files left behind: $(ls -A "$work/run")"
[ "$status" -eq 0 ] && echo "PASS: ended by SIG$sig, nothing left"
exit "$status"
