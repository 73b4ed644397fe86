#!/bin/sh
# SIGINT or SIGTERM as the images are about to be moved onto their targets
# (strace sends it when the program enters a system call) leaves every old
# target as it was; one that comes while they are moved is held back until
# every image is in place. Either way the program ends by that signal and
# leaves no temporary file.
# usage: check_moves_interrupted.sh TOOL WORKDIR SIGNAL WHEN
#   WHEN: begin (the signals are held back), moving (the second rename)
set -u
tool=$1 work=$2 sig=$3 when=$4
status=0
fail() { echo "FAIL: $*"; status=1; }
rm -rf "$work" && mkdir -p "$work" || exit 1
for f in a b c; do echo old >"$work/$f.png"; done
case $when in
  begin) inject=rt_sigprocmask:signal=$sig:when=1 want=old ;;
  moving) inject=rename:signal=$sig:when=2 want=new ;;
esac
(cd "$work" && exec strace -o /dev/null -e trace="${inject%%:*}" -e inject="$inject" \
  "$tool" --course 1 --png-at 0 a.png --png-goal b.png --png-hscore c.png) >/dev/null 2>"$work.err"
rc=$?
# strace ends as its program did.
[ "$rc" -gt 128 ] && [ "$(kill -l "$rc")" = "$sig" ] || fail "exit code $rc, not ended by SIG$sig"
for f in a b c; do
  if [ "$(head -c 3 "$work/$f.png")" = old ]; then got=old; else got=new; fi
  [ "$got" = "$want" ] || fail "$f.png is $got, want $want"
done
[ "$(ls -A "$work" | tr '\n' ' ')" = "a.png b.png c.png " ] || fail "files left behind: $(ls -A "$work")"
[ "$status" -eq 0 ] && echo "PASS: SIG$sig at $when, every target $want"
exit "$status"
