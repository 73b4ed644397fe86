#!/usr/bin/env bash
# Draws the screenshots of the README from a build of the game: the title
# screen under the window's menu bar, and from one clean run of course 1
# with the keys below, a frame of the race, the goal screen and the high
# scores after it.
# usage: scripts/make-screenshots.sh [BUILD_DIR [OUT_DIR]]
#   BUILD_DIR holds slalom-sim and slalom-title-shot (default: build),
#   OUT_DIR receives title.png, race.png, goal.png, highscores.png (default: docs).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
out=${2:-$top/docs}
keys='...lll...lll...rrrRRR.........lllLLL...LLLrrrrrrLLLLLL...RRRRRRrrrlllRRRlllrrrRRR...RRR...LLLrrrllllllrrrrrrlllrrrrrrllllll...LLLlll...LLL.........RRR...RRR...'

mkdir -p "$out"
result=$("$build/slalom-sim" --course 1 --keys "$keys" --png-at 36 "$out/race.png" \
  --png-goal "$out/goal.png" --png-hscore "$out/highscores.png" | tail -n 1)
[[ "$result" == "# goal raceTime=161 missCount=0 score=161" ]] || {
  echo "make-screenshots: the run of course 1 ended '$result', not clean in 16.1 seconds" >&2
  exit 1
}

runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
if ! XDG_RUNTIME_DIR=$runtime "$build/slalom-title-shot" "$out/title.png" 2>"$runtime/log"; then
  cat "$runtime/log" >&2
  exit 1
fi
