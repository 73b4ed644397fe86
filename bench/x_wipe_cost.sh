#!/usr/bin/env bash
# What the goal's wipe costs a bare X client and its X server, paced by the
# client once a display frame (as the game paces it) against queued in the
# server at once (SYNC Awaits, Present requests), on an Xvfb of its own,
# taking turns for ROUNDS rounds: the client's CPU, the X server's CPU over
# the same time, and the two together, min / median / max, and each queued
# way's sum over the paced one's, paired round by round.
#
# A way the X server does not offer (SYNC's SERVERTIME, Present) is
# skipped.
#
# usage: bench/x_wipe_cost.sh BUILD_DIR [ROUNDS (5)]
set -euo pipefail

build=$(realpath "$1") rounds=${2:-5}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d /tmp/x_wipe_cost.XXXXXX)
program=$build/bench_x_wipe
[ -x "$program" ] || { echo "no $program" >&2; exit 1; }

# shellcheck source=tests/xserver.sh
. "$here/../tests/xserver.sh"
start_xvfb "$work" 1280x1024x24
xvfb_pid=$started

cpu_ns() { awk '{ print $1 }' /proc/"$1"/schedstat; }

ways=()
for way in paced await present; do
  "$program" "$way" >/dev/null 2>&1 && ways+=("$way")
done
[ "${#ways[@]}" -gt 0 ] || fail "no way of bench_x_wipe ran"

results=$work/results.tsv
for ((r = 1; r <= rounds; r++)); do
  for way in "${ways[@]}"; do
    before=$(cpu_ns "$xvfb_pid")
    client=$("$program" "$way" | awk '{ print $2 }')
    after=$(cpu_ns "$xvfb_pid")
    echo "$way $r $client $(((after - before) / 1000))" >>"$results"
  done
done

python3 - "$results" <<'EOF'
import statistics, sys
got = {}
for way, r, client, x_us in (line.split() for line in open(sys.argv[1])):
    got.setdefault(way, {})[r] = (float(client), int(x_us) / 1000)
def mmm(v):
    return f"min {min(v):.3g}  median {statistics.median(v):.3g}  max {max(v):.3g}"
print(f"the wipe's 125 steps ({len(got['paced']) if 'paced' in got else 0} rounds), ms of CPU")
for way, rounds in got.items():
    print(f"  {way}: client {mmm([c for c, _ in rounds.values()])}")
    print(f"  {way}: X server {mmm([x for _, x in rounds.values()])}")
    print(f"  {way}: both {mmm([c + x for c, x in rounds.values()])}")
for way, rounds in got.items():
    if way != "paced" and "paced" in got:
        ratios = [sum(rounds[r]) / sum(got["paced"][r]) for r in rounds]
        print(f"  {way} / paced, both: {mmm(ratios)}")
EOF
