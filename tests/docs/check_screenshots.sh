#!/bin/sh
# The screenshots in docs/ are what the game draws today: drawn again by
# scripts/make-screenshots.sh, each must match its stored copy pixel for
# pixel. After a deliberate change of the picture, run the script and
# commit the new images.
# usage: check_screenshots.sh MAKE_SCRIPT BUILD_DIR DOCS_DIR WORKDIR
set -u
script=$1 build=$2 docs=$3 work=$4
rm -rf "$work" && mkdir -p "$work" || exit 1
bash "$script" "$build" "$work" || { echo "FAIL: $script failed"; exit 1; }
status=0
for name in title race goal highscores; do
  # compare prints the number of differing pixels; it fails on different sizes.
  differ=$(/usr/bin/compare -metric AE "$work/$name.png" "$docs/$name.png" null: 2>&1)
  [ "$differ" = 0 ] || { echo "FAIL: docs/$name.png differs from what the game draws: $differ"; status=1; }
done
[ "$status" -eq 0 ] && echo "PASS: title, race, goal and highscores as drawn"
exit "$status"
