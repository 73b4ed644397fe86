#!/bin/sh
# Window images of a course-1 run: every file asked for is a 640 x 400 PNG,
# no temporary file is left, each image shows its own moment of the run,
# and the same run gives the same files.
# usage: check_png.sh TOOL WORKDIR
set -u
tool=$1 work=$2
status=0
fail() { echo "FAIL: $*"; status=1; }

run() {  # DIR ARG...
  dir=$1; shift
  rm -rf "$dir" && mkdir -p "$dir" || exit 1
  (cd "$dir" && exec "$tool" --course 1 "$@") >"$dir.out" 2>"$dir.err" || fail "exit code $? in $dir"
  [ -s "$dir.err" ] && fail "stderr: $(cat "$dir.err")"
}

run "$work/a" --png-at 0 t0.png --png-at 20 t20.png --png-at 63 t63.png \
  --png-goal goal.png --png-hscore hs.png
run "$work/b" --png-hscore hs.png --png-at 63 t63.png --png-goal goal.png \
  --png-at 0 t0.png --png-at 20 t20.png
run "$work/c" --max-ticks 20 --png-at 20 t20.png
# A name as long as the system allows (254 characters) is written too.
long=$(printf 'n%.0s' $(seq 250)).png
run "$work/d" --max-ticks 5 --png-at 5 "$long"
[ "$(ls -A "$work/d")" = "$long" ] || fail "the 254-character name: $(ls -A "$work/d")"

header=89504e470d0a1a0a0000000d494844520000028000000190
for f in t0 t20 t63 goal hs; do
  got=$(od -An -tx1 -N24 "$work/a/$f.png" 2>/dev/null | tr -d ' \n')
  [ "$got" = "$header" ] || fail "$f.png is not a 640 x 400 PNG"
  cmp -s "$work/a/$f.png" "$work/b/$f.png" || fail "$f.png differs between two runs"
done
[ "$(ls -A "$work/a" | wc -l)" -eq 5 ] || fail "other files left: $(ls -A "$work/a")"
cmp -s "$work/a/t0.png" "$work/a/t20.png" && fail "tick 0 and tick 20 look the same"
cmp -s "$work/a/t63.png" "$work/a/goal.png" && fail "the last frame and the goal look the same"
cmp -s "$work/a/goal.png" "$work/a/hs.png" && fail "the goal and the high-score screen look the same"
# The frame of tick 20 is the one drawn in tick 20, not a later one.
cmp -s "$work/a/t20.png" "$work/c/t20.png" || fail "tick 20 differs when the run stops there"

# The palette: light-cyan sky and bright-white snow behind the start frame.
if [ -x /usr/bin/convert ]; then
  sky=$(/usr/bin/convert "$work/a/t0.png" -format '%[hex:p{10,200}]' info: 2>/dev/null)
  snow=$(/usr/bin/convert "$work/a/t0.png" -format '%[hex:p{10,390}]' info: 2>/dev/null)
  case $sky in 00FFFF*) ;; *) fail "sky pixel is $sky, want 00FFFF" ;; esac
  case $snow in FFFFFF*) ;; *) fail "snow pixel is $snow, want FFFFFF" ;; esac
fi
[ "$status" -eq 0 ] && echo "PASS"
exit "$status"
