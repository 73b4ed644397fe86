#!/bin/sh
# A target put in place of the checked one while the run goes on is
# checked again before any image is moved, and refused as it would have
# been at the start: exit code 2, one line on stderr, the new thing left as
# it is and no image moved (the other target stays as it was).
# usage: check_replaced.sh TOOL WORKDIR KIND   (KIND: fifo, directory,
#        link_to_directory, link_to_file)
set -u
tool=$1 work=$2 kind=$3
status=0
fail() { echo "FAIL: $*"; status=1; }
rm -rf "$work" && mkdir -p "$work/run" "$work/elsewhere" || exit 1
echo old >"$work/run/f.png"
echo old >"$work/run/other.png"
echo elsewhere >"$work/elsewhere/file"
mkfifo "$work/csv" || exit 1

# A long glide: the CSV fills the pipe, so the run cannot end before the
# test has read from it and then drained it.
(cd "$work/run" && exec "$tool" --course 1 --keys LLLLLL --max-ticks 40000 \
  --png-at 1 f.png --png-at 40000 other.png) >"$work/csv" 2>"$work/err" &
pid=$!
exec 3<"$work/csv"
read -r header <&3  # the targets have been checked: the run has begun
rm "$work/run/f.png"
case $kind in
  fifo) mkfifo "$work/run/f.png" ;;
  directory) mkdir "$work/run/f.png" ;;
  link_to_directory) ln -s ../elsewhere "$work/run/f.png" ;;
  link_to_file) ln -s ../elsewhere/file "$work/run/f.png" ;;
esac
cat <&3 >/dev/null
exec 3<&-
wait "$pid"
rc=$?
[ "$rc" -eq 2 ] || fail "exit code $rc, want 2"
if [ "$(wc -l <"$work/err")" -ne 1 ] || ! grep -q "^slalom-sim: cannot write 'f.png': " "$work/err"; then
  fail "stderr is not one 'cannot write' line: $(cat "$work/err")"
fi
case $kind in
  fifo) [ -p "$work/run/f.png" ] || fail "the FIFO was replaced" ;;
  directory) [ -d "$work/run/f.png" ] && [ ! -L "$work/run/f.png" ] || fail "the directory was replaced" ;;
  link_*) [ -L "$work/run/f.png" ] || fail "the link was replaced" ;;
esac
[ "$(cat "$work/elsewhere/file")" = elsewhere ] || fail "the linked file was changed"
[ "$(ls -A "$work/elsewhere")" = file ] || fail "files written elsewhere: $(ls -A "$work/elsewhere")"
[ "$(cat "$work/run/other.png")" = old ] || fail "other.png was replaced"
[ "$(ls -A "$work/run" | tr '\n' ' ')" = "f.png other.png " ] || fail "files left behind: $(ls -A "$work/run")"
[ "$status" -eq 0 ] && echo "PASS: $(cat "$work/err")"
exit "$status"
