#!/bin/sh
# An image that cannot be written, here because of a file size limit as on
# a full disk, is an output failure: exit code 1, one line on stderr, no
# file left behind and an old target kept, whether it fails during the run
# (--png-at) or after it (--png-goal, --png-hscore).
# usage: check_full.sh TOOL WORKDIR
set -u
tool=$1 work=$2
status=0
fail() { echo "FAIL: $*"; status=1; }

check() {  # NAME ARG...
  name=$1; shift
  dir=$work/$name
  rm -rf "$dir" && mkdir -p "$dir" || exit 1
  echo old >"$dir/old.png"
  # Past the limit a write fails with EFBIG instead of raising SIGXFSZ.
  (cd "$dir" && trap '' XFSZ && ulimit -f 2 && exec "$tool" --course 1 "$@") >/dev/null 2>"$dir.err"
  rc=$?
  [ "$rc" -eq 1 ] || fail "$name: exit code $rc, want 1"
  if [ "$(wc -l <"$dir.err")" -ne 1 ] || ! grep -q "^slalom-sim: cannot write '" "$dir.err"; then
    fail "$name: stderr is not one 'cannot write' line: $(cat "$dir.err")"
  fi
  [ "$(ls -A "$dir")" = old.png ] || fail "$name: files left behind: $(ls -A "$dir")"
  [ "$(cat "$dir/old.png")" = old ] || fail "$name: old.png was changed"
}

check during_run --png-at 5 a.png --png-goal old.png
check after_run --png-goal old.png
check high_scores --png-hscore old.png
[ "$status" -eq 0 ] && echo PASS
exit "$status"
