#!/bin/sh
# The golden frames that slalom-sim can show as well, made by slalom-sim from
# its own key script, must hold the same pixels as the stored ones.
# usage: check_sim.sh MAKE_GOLDENS SLALOM_SIM GOLDEN_DIR WORKDIR
set -u
goldens=$1 sim=$2 dir=$3 work=$4
rm -rf "$work" && mkdir -p "$work" || exit 1
status=0
"$goldens" --sim-list >"$work/list" || exit 1
while read -r name course keys tick; do
  set -- --course "$course" --png-at "$tick" "$work/$name.png"
  [ "$keys" = "-" ] || set -- "$@" --keys "$keys"
  if ! "$sim" "$@" >"$work/$name.csv" 2>"$work/$name.err"; then
    echo "FAIL: slalom-sim $*: $(cat "$work/$name.err")"; status=1; continue
  fi
  "$goldens" --same "$work/$name.png" "$dir/$name.png" || status=1
done <"$work/list"
[ -s "$work/list" ] || { echo "FAIL: no frames listed"; status=1; }
[ "$status" -eq 0 ] && echo PASS
exit "$status"
