#!/bin/sh
# Runs slalom-sim and checks what it prints: the worked numbers listed in
# NAME.expect and, when NAME.csv exists, the whole output line by line.
# usage: check_run.sh TOOL NAME DATADIR OUTDIR [ARG]...
set -u
tool=$1 name=$2 data=$3 out=$4
shift 4
mkdir -p "$out"
csv=$out/$name.out
"$tool" "$@" >"$csv" 2>"$out/$name.err"
rc=$?
if [ "$rc" -ne 0 ]; then
  echo "FAIL: exit code $rc"; cat "$out/$name.err"; exit 1
fi
if [ -s "$out/$name.err" ]; then
  echo "FAIL: unexpected stderr:"; cat "$out/$name.err"; exit 1
fi
status=0
checked=no
if [ -f "$data/$name.expect" ]; then
  checked=yes
  awk -f "$data/expect.awk" "$data/$name.expect" "$csv" || status=1
fi
if [ -f "$data/$name.csv" ]; then
  checked=yes
  if ! diff -u "$data/$name.csv" "$csv" >"$out/$name.diff"; then
    echo "FAIL: output differs from $name.csv:"; head -n 20 "$out/$name.diff"; status=1
  fi
fi
[ "$checked" = yes ] || { echo "FAIL: nothing to compare for $name"; exit 1; }
[ "$status" -eq 0 ] && echo "PASS: $name"
exit "$status"
