#!/bin/sh
# A CSV that cannot be written is an output failure like an image that
# cannot: exit code 1, one line on stderr, and no image moved into place,
# whether standard output is full, closed or a pipe nobody reads any more.
# usage: check_csv_lost.sh TOOL WORKDIR
set -u
tool=$1 work=$2
status=0
fail() { echo "FAIL: $*"; status=1; }

check() {  # NAME: runs the tool with its standard output as NAME says
  name=$1
  dir=$work/$name
  rm -rf "$dir" && mkdir -p "$dir" || exit 1
  echo old >"$dir/old.png"
  set -- --course 1 --png-at 5 a.png --png-goal old.png
  case $name in
    full) (cd "$dir" && exec "$tool" "$@") >/dev/full 2>"$dir.err" ;;
    closed) (cd "$dir" && exec "$tool" "$@") >&- 2>"$dir.err" ;;
    broken_pipe)
      # The pipe's only reader is gone before the tool starts.
      rm -f "$dir.pipe" && mkfifo "$dir.pipe" || exit 1
      exec 3<>"$dir.pipe" 4>"$dir.pipe"
      exec 3<&-
      (cd "$dir" && exec "$tool" "$@") >&4 4>&- 2>"$dir.err"
      ;;
  esac
  rc=$?
  exec 4>&-
  [ "$rc" -eq 1 ] || fail "$name: exit code $rc, want 1"
  if [ "$(wc -l <"$dir.err")" -ne 1 ] || ! grep -q "^slalom-sim: cannot write the CSV" "$dir.err"; then
    fail "$name: stderr is not one 'cannot write the CSV' line: $(cat "$dir.err")"
  fi
  [ "$(ls -A "$dir")" = old.png ] || fail "$name: files left behind: $(ls -A "$dir")"
  [ "$(cat "$dir/old.png")" = old ] || fail "$name: old.png was replaced"
}

for name in full closed broken_pipe; do check "$name"; done
[ "$status" -eq 0 ] && echo PASS
exit "$status"
