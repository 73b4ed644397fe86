#!/usr/bin/env bash
# The simulator's speed against another build's (say the one before a
# change), both measured in the same rounds, taking turns, and given as this
# build's figure over the other's (min / median / max of the rounds):
#
#   ticks/s     race ticks a second without images: course 6, Left with
#               Shift for six ticks, then the glide to --max-ticks TICKS
#               (the rider never reaches a gate, so every tick is a race
#               tick), the CSV thrown away;
#   ms a frame  --png-at on every tick of the straight run of course 6 (its
#               68 ticks and the start line), written to a tmpfs folder:
#               the run's time less the same run's without images, over
#               the frames written (each the quickest of three).
#
# usage: bench/sim_speed.sh BUILD_DIR OTHER_BUILD_DIR [ROUNDS (7)] [TICKS (40000)]
# Run by hand; OTHER_BUILD_DIR may be BUILD_DIR itself, for a figure alone.
set -euo pipefail

sims=(this "$(realpath "$1")/slalom-sim" other "$(realpath "$2")/slalom-sim")
rounds=${3:-7} ticks=${4:-40000}
tmpfs=/dev/shm
[ -d "$tmpfs" ] || { echo "no $tmpfs" >&2; exit 1; }
work=$(mktemp -d "$tmpfs/sim_speed.XXXXXX")
trap 'rm -rf "$work"' EXIT
for ((i = 1; i < ${#sims[@]}; i += 2)); do
  [ -x "${sims[i]}" ] || { echo "no ${sims[i]}" >&2; exit 1; }
done

now_ns() { date +%s%N; }

frames=69
png_args=()
for ((t = 0; t < frames; t++)); do png_args+=(--png-at "$t" "f$t.png"); done

results=$work/results.tsv
for ((r = 1; r <= rounds; r++)); do
  order=(0 2)
  [ $((r % 2)) -eq 0 ] && order=(2 0)
  for i in "${order[@]}"; do
    name=${sims[i]} sim=${sims[i + 1]}
    start=$(now_ns)
    "$sim" --course 6 --keys LLLLLL --max-ticks "$ticks" >/dev/null
    glide_ns=$(($(now_ns) - start))
    mkdir -p "$work/$name"
    # Each run of a tenth of a second is timed thrice and the quickest kept,
    # so that one stall of a busy machine does not make the figure.
    png_ns='' bare_ns=''
    for _ in 1 2 3; do
      start=$(now_ns)
      (cd "$work/$name" && "$sim" --course 6 "${png_args[@]}" >/dev/null)
      ns=$(($(now_ns) - start))
      [ -z "$png_ns" ] || [ "$ns" -lt "$png_ns" ] && png_ns=$ns
      rm -f "$work/$name"/*.png
      start=$(now_ns)
      "$sim" --course 6 >/dev/null
      ns=$(($(now_ns) - start))
      [ -z "$bare_ns" ] || [ "$ns" -lt "$bare_ns" ] && bare_ns=$ns
    done
    echo "ticks $name $r $(awk -v t="$ticks" -v ns="$glide_ns" 'BEGIN { print t / (ns / 1e9) }')" >>"$results"
    echo "frame $name $r $(awk -v a="$png_ns" -v b="$bare_ns" -v n="$frames" 'BEGIN { print (a - b) / 1e6 / n }')" >>"$results"
  done
done

python3 - "$results" <<'PY'
import statistics, sys
rows = [line.split() for line in open(sys.argv[1])]
units = {"ticks": "race ticks a second without images", "frame": "ms a frame with --png-at on every tick"}
def mmm(v):
    return f"min {min(v):.4g}  median {statistics.median(v):.4g}  max {max(v):.4g}"
for kind in ("ticks", "frame"):
    got = {}
    for k, prog, r, value in rows:
        if k == kind:
            got.setdefault(prog, {})[r] = float(value)
    print(f"{kind} ({units[kind]}, {len(got['this'])} rounds)")
    for prog in ("this", "other"):
        print(f"  {prog}:  {mmm(list(got[prog].values()))}")
    print(f"  this / other:  {mmm([got['this'][r] / got['other'][r] for r in got['this']])}")
PY
