#!/usr/bin/env bash
# What the game's window costs against a bare Qt 6 window of the same shape
# (bench_bare_window), both on one X server of their own (Xvfb), measured in
# the same rounds and given as the game's figure over the bare window's,
# paired round by round (min / median / max):
#
#   start-up    from the start of the program to its first frame on the X
#               server (bench_first_frame), STARTS launches of each;
#   run CPU     CPU time of all the program's threads from the click on the
#               first menu's first item (the game: ｽﾀｰﾄ on course 1, no key
#               pressed: countdown, race and goal wipe) over RUN_S seconds;
#   X CPU       the X server's CPU time over the same seconds: what it
#               costs to take the program's pictures in;
#   both        the two together, the whole cost of the window;
#   peak memory the program's peak resident set over that launch.
#
# RUN_S 13 takes in the whole run of course 1 (countdown, race, pause, wipe
# and result). With OTHER_BUILD, that build's game is measured in the same
# rounds as well ("other", say the game before a change), and the game's
# figures are given over its figures too.
#
# With WINDOW_COST_TRACE=1 each round of the game also prints, every 250 ms,
# the CPU time the game and the X server have taken since the click, and
# the part of it taken in the samples of the last 2.3 s at most before the
# game went idle (about 2.1 s): the goal wipe's 125 display frames (about
# 2.1 s at 60 Hz) and the result.
#
# usage: bench/window_cost.sh BUILD_DIR [ROUNDS (5)] [STARTS (15)] [RUN_S (13)] [OTHER_BUILD]
# Run by hand; it takes about ROUNDS x 2 x (RUN_S + 2) seconds (x 3 with
# OTHER_BUILD).
set -euo pipefail

build=$(realpath "$1") rounds=${2:-5} starts=${3:-15} run_s=${4:-13} other=${5:-}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d /tmp/window_cost.XXXXXX)
probe=$build/bench_first_frame
programs=(bare "$build/bench_bare_window" game "$build/slalom")
[ -z "$other" ] || programs+=(other "$(realpath "$other")/slalom")
[ -x "$probe" ] || { echo "no $probe (needs libxdamage-dev)" >&2; exit 1; }

# shellcheck source=tests/xserver.sh
. "$here/../tests/xserver.sh"
start_xvfb "$work" 1280x1024x24
xvfb_pid=$started
mkdir -m 700 "$work/runtime"
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR
export XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb

field() {  # FILE NAME: the value after NAME in the probe's output
  awk -v n="$2" '{ for (i = 1; i < NF; i++) if ($i == n) v = $(i + 1) } END { print v }' "$1"
}

wait_field() {  # FILE NAME: waits up to 10 s for NAME in the probe's output
  local _
  for _ in $(seq 200); do
    [ -n "$(field "$1" "$2")" ] && return 0
    sleep 0.05
  done
  fail "no $2 in $1"
}

launch() {  # PROGRAM: starts it under the probe; sets pid, log
  log=$work/probe.log
  start_group "$log" "$probe" "$1"
  probe_pid=$started
  wait_field "$log" pid
  pid=$(field "$log" pid)
  wait_field "$log" first_frame_ms
}

finish() {  # ends the launched program; sets maxrss_kb
  kill -TERM "$pid"
  wait_field "$log" maxrss_kb
  wait "$probe_pid" || true
  maxrss_kb=$(field "$log" maxrss_kb)
}

cpu_ns() {  # PID: CPU time of every thread of it so far
  cat /proc/"$1"/task/*/schedstat | awk '{ s += $1 } END { printf "%d\n", s }'
}

visible_windows() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true; }

popup() {  # the open menu's geometry as X Y WIDTH HEIGHT
  local w
  for w in $(visible_windows); do
    [ "$w" = "$window" ] && continue
    eval "$(xdotool getwindowgeometry --shell "$w")"
    [ "$WIDTH" -gt 20 ] && [ "$HEIGHT" -gt 20 ] && echo "$X $Y $WIDTH $HEIGHT" && return 0
  done
  return 1
}

click_first_item() {  # clicks the first menu's title, then its first of three items
  local _ menu="" window=""
  # On a busy machine the window may be mapped a little after its first
  # frame, and a click may land before the menu bar takes it.
  for _ in $(seq 100); do window=$(visible_windows | head -n1) && [ -n "$window" ] && break; sleep 0.1; done
  [ -n "$window" ] || fail "no window"
  for _ in 1 2 3; do
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove $((X + 15)) $((Y + (HEIGHT - 400) / 2)) click 1
    for _ in $(seq 50); do menu=$(popup) && break; sleep 0.1; done
    [ -n "$menu" ] && break
  done
  [ -n "$menu" ] || fail "no menu opened"
  read -r px py pw ph <<<"$menu"
  xdotool mousemove $((px + pw / 2)) $((py + ph / 6)) click 1
}

# Sleeps RUN_S seconds; when tracing the game, prints its CPU and the X
# server's every 250 ms meanwhile, and what the end of the run took.
wait_run() {  # NAME
  if [ "${WINDOW_COST_TRACE:-0}" != 1 ] || [ "$1" != game ]; then sleep "$run_s"; return; fi
  local start game0 x0 trace=$work/trace.txt
  start=$(date +%s%N) game0=$(cpu_ns "$pid") x0=$(cpu_ns "$xvfb_pid")
  : >"$trace"
  while (($(date +%s%N) - start < run_s * 1000000000)); do
    sleep 0.25
    echo "$((($(date +%s%N) - start) / 1000000)) $(($(cpu_ns "$pid") - game0)) $(($(cpu_ns "$xvfb_pid") - x0))" >>"$trace"
  done
  awk '{ printf "  %6d ms: game %6.1f ms, X server %6.1f ms\n", $1, $2 / 1e6, $3 / 1e6; t[NR] = $1; g[NR] = $2; x[NR] = $3 }
    END {
      # idle: the first sample after which the game took under 0.2 ms more
      for (idle = NR; idle > 1 && g[NR] - g[idle - 1] < 2e5; idle--) {}
      if (idle == NR) { print "  the game was not idle by the end: RUN_S is too short for the run"; exit }
      for (from = idle; from > 1 && t[idle] - t[from - 1] <= 2300; from--) {}
      printf "  the last %d ms before idle: game %.1f of %.1f ms, X server %.1f of %.1f ms\n",
        t[idle] - t[from], (g[idle] - g[from]) / 1e6, g[NR] / 1e6, (x[idle] - x[from]) / 1e6, x[NR] / 1e6
    }' "$trace" >&2
}

results=$work/results.tsv
# A first launch of each fills the file caches; it is not counted.
for ((i = 0; i < ${#programs[@]}; i += 2)); do launch "${programs[i + 1]}"; finish; done

for ((r = 1; r <= starts; r++)); do
  for ((i = 0; i < ${#programs[@]}; i += 2)); do
    launch "${programs[i + 1]}"
    echo "start ${programs[i]} $r $(field "$log" first_frame_ms)" >>"$results"
    finish
  done
done

for ((r = 1; r <= rounds; r++)); do
  # Each round in another order, so that none always runs first.
  order=()
  for ((k = 0; k < ${#programs[@]} / 2; k++)); do
    order+=($((2 * ((k + r) % (${#programs[@]} / 2)))))
  done
  for i in "${order[@]}"; do
    launch "${programs[i + 1]}"
    click_first_item
    before=$(cpu_ns "$pid") xbefore=$(cpu_ns "$xvfb_pid")
    wait_run "${programs[i]}"
    after=$(cpu_ns "$pid") xafter=$(cpu_ns "$xvfb_pid")
    finish
    cpu=$(((after - before) / 1000)) xcpu=$(((xafter - xbefore) / 1000))
    echo "cpu ${programs[i]} $r $cpu" >>"$results"
    echo "xcpu ${programs[i]} $r $xcpu" >>"$results"
    echo "both ${programs[i]} $r $((cpu + xcpu))" >>"$results"
    echo "rss ${programs[i]} $r $maxrss_kb" >>"$results"
    echo "round $r ${programs[i]}: run cpu $((cpu / 1000)) ms, X server $((xcpu / 1000)) ms, peak rss $maxrss_kb kB" >&2
  done
done

python3 - "$results" <<'EOF'
import statistics, sys
rows = [line.split() for line in open(sys.argv[1])]
units = {"start": "ms to the first frame", "cpu": "ms CPU of the program over the run",
         "xcpu": "ms CPU of the X server over the run",
         "both": "ms CPU of the program and the X server over the run", "rss": "MB peak RSS"}
scale = {"start": 1.0, "cpu": 1e-3, "xcpu": 1e-3, "both": 1e-3, "rss": 1 / 1024}
def mmm(v):
    return f"min {min(v):.3g}  median {statistics.median(v):.3g}  max {max(v):.3g}"
for kind in ("start", "cpu", "xcpu", "both", "rss"):
    got = {}
    for k, prog, r, value in rows:
        if k == kind:
            got.setdefault(prog, {})[r] = float(value) * scale[kind]
    if not got:
        continue
    print(f"{kind} ({units[kind]}, {len(got['bare'])} rounds)")
    for prog in got:
        print(f"  {prog}:  {mmm(list(got[prog].values()))}")
    for prog, peer in (("game", "bare"), ("other", "bare"), ("game", "other")):
        if prog in got and peer in got:
            ratios = [got[prog][r] / got[peer][r] for r in got[peer]]
            print(f"  {prog} / {peer}:  {mmm(ratios)}")
EOF
