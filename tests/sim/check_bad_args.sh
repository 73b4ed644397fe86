#!/bin/sh
# Runs slalom-sim with bad arguments in an empty directory and checks that it
# refuses them: exit code 2, one line on stderr, and no file left behind.
# SETUP is "-", "dir:NAME" (a directory where a file is asked for),
# "file:NAME" (an existing file that must stay as it was), "fifo:NAME" (a
# FIFO that must stay one) or "null:NAME" (a link to /dev/null: the link and
# the device must stay as they were).
# usage: check_bad_args.sh TOOL WORKDIR SETUP [ARG]...
set -u
tool=$1 work=$2 setup=$3
shift 3
rm -rf "$work" && mkdir -p "$work" || exit 1
case $setup in
  dir:*) mkdir "$work/${setup#dir:}" ;;
  file:*) echo old >"$work/${setup#file:}" ;;
  fifo:*) mkfifo "$work/${setup#fifo:}" ;;
  null:*) ln -s /dev/null "$work/${setup#null:}" ;;
  twin:*) echo old >"$work/${setup#twin:}" && ln "$work/${setup#twin:}" "$work/${setup#twin:}.twin" ;;
  alias:*) echo old >"$work/${setup#alias:}" && ln -s "${setup#alias:}" "$work/${setup#alias:}.alias" ;;
esac
before=$(ls -A "$work")
(cd "$work" && exec "$tool" "$@") >"$work.out" 2>"$work.err"
rc=$?
status=0
[ "$rc" -eq 2 ] || { echo "FAIL: exit code $rc, want 2"; status=1; }
lines=$(wc -l <"$work.err")
if [ "$lines" -ne 1 ] || ! grep -q '^slalom-sim: ..' "$work.err"; then
  echo "FAIL: stderr is not one 'slalom-sim: ...' line:"; cat "$work.err"; status=1
fi
after=$(ls -A "$work")
[ "$after" = "$before" ] || { echo "FAIL: files left behind: $after"; status=1; }
case $setup in
  file:*|twin:*|alias:*)
    name=${setup#*:}
    [ "$(cat "$work/$name")" = old ] || { echo "FAIL: $name was changed"; status=1; } ;;
  fifo:*) [ -p "$work/${setup#fifo:}" ] || { echo "FAIL: ${setup#fifo:} is no longer a FIFO"; status=1; } ;;
  null:*)
    [ "$(readlink "$work/${setup#null:}")" = /dev/null ] || { echo "FAIL: the link was replaced"; status=1; }
    [ -c /dev/null ] || { echo "FAIL: /dev/null is no longer a device"; status=1; } ;;
esac
[ "$status" -eq 0 ] && echo "PASS: $(cat "$work.err")"
exit "$status"
