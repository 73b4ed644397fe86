#!/usr/bin/env bash
# What a test run must not leave behind, checked around it by test.sh:
#
#   leftovers.sh snapshot STATE   before the run: notes what is there now
#                                 and makes STATE/tmp, the run's TMPDIR
#   leftovers.sh check STATE      after it: one line per thing left behind,
#                                 status 1 if there is any
#
# Left behind are: a process that still carries the run's mark (the
# environment variable SLALOM_TEST_RUN=<name of STATE>, which every test
# and everything it starts inherits), such as an Xvfb, a weston, a
# chromium or the game; the socket of an X server a test started (noted in
# STATE/x-sockets by tests/xserver.sh, SLALOM_TEST_XLIST) or an X lock file
# in /tmp once the server is gone; any file in the run's TMPDIR. New
# entries directly in /tmp, /var/tmp, /dev/shm or the home folder are
# named too, but not counted: other programs may have made them.
set -euo pipefail

usage() { echo "usage: leftovers.sh snapshot|check STATE" >&2; exit 2; }
[ $# -eq 2 ] || usage
what=$1 state=$2

places=(/tmp /var/tmp /dev/shm "${HOME:-/root}")
entries() {  # every entry directly in the places above, and the X sockets
  local p
  for p in "${places[@]}"; do
    [ -d "$p" ] && find "$p" -mindepth 1 -maxdepth 1 -printf '%p\n' 2>/dev/null
  done
  find /tmp/.X11-unix -mindepth 1 -maxdepth 1 -printf '%p\n' 2>/dev/null || true
}

case "$what" in
  snapshot)
    mkdir -p "$state/tmp"
    : >"$state/x-sockets"
    entries | sort >"$state/before"
    ;;
  check)
    [ -f "$state/before" ] || usage
    mark="SLALOM_TEST_RUN=$(basename "$state")"
    found=0
    say() { echo "left behind: $*" >&2; found=1; }

    marked() {  # PID COMMAND of each process that carries the mark
      python3 - "$mark" <<'PY'
import os, sys
mark = sys.argv[1].encode()
for pid in filter(str.isdigit, os.listdir("/proc")):
    try:
        with open(f"/proc/{pid}/environ", "rb") as f:
            if mark not in f.read().split(b"\0"):
                continue
        with open(f"/proc/{pid}/cmdline", "rb") as f:
            command = f.read().replace(b"\0", b" ").decode(errors="replace").strip()
    except OSError:
        continue
    print(pid, command[:100])
PY
    }
    # A process told to stop as its test ended may take a moment to go.
    for _ in $(seq 10); do
      [ -z "$(marked)" ] && break
      sleep 0.5
    done
    while read -r line; do
      say "process $line"
    done < <(marked)

    while read -r f; do
      say "file in the run's TMPDIR: $f"
    done < <(find "$state/tmp" -mindepth 1 -maxdepth 1 2>/dev/null)

    while read -r f; do
      case "$f" in
        "$state"|"$state"/*) continue ;;
        /tmp/.X11-unix/X*)
          # A socket some server still listens on is that server's.
          python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).connect(sys.argv[1])' "$f" \
            2>/dev/null && continue
          if grep -qxF "$f" "$state/x-sockets" 2>/dev/null; then
            say "X display socket of a test's server, the server gone: $f"
          else
            echo "new in /tmp/.X11-unix during the run, its server gone: $f" >&2
          fi
          ;;
        /tmp/.X*-lock)
          pid=$(tr -dc '0-9' <"$f" 2>/dev/null || true)
          [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null && continue
          say "X display lock, its server gone: $f"
          ;;
        # Other programs on the machine may make these meanwhile: named,
        # not counted (the tests' own temporary files go to the run's
        # TMPDIR, checked above).
        *) [ -e "$f" ] && echo "new in ${f%/*} during the run: $f" >&2 ;;
      esac
    done < <(entries | sort | comm -13 "$state/before" -)
    exit "$found"
    ;;
  *) usage ;;
esac
