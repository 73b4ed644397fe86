#!/bin/sh
# slalom-sim --help prints the usage, naming every option, on standard
# output and exits 0, whatever else is on the command line.
# usage: check_help.sh TOOL WORKDIR
set -u
tool=$1 work=$2
mkdir -p "$work" || exit 1
status=0
for args in "--help" "-h" "--course 1 --help" "--course 9 --help"; do
  # shellcheck disable=SC2086  # the words of $args are the arguments
  "$tool" $args >"$work/help.out" 2>"$work/help.err"
  rc=$?
  [ "$rc" -eq 0 ] || { echo "FAIL: $args: exit code $rc"; status=1; }
  [ -s "$work/help.err" ] && { echo "FAIL: $args: stderr: $(cat "$work/help.err")"; status=1; }
  for option in --course --keys --max-ticks --png-at --png-goal --png-hscore; do
    grep -q -- "$option" "$work/help.out" || { echo "FAIL: $args: usage lacks $option"; status=1; }
  done
done
[ "$status" -eq 0 ] && echo PASS
exit "$status"
