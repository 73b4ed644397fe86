#!/usr/bin/env sh
# Prints the time every file of a release is stamped with: the date of the
# last commit, from git in a clone, or from the line git archive wrote into
# packaging/source-date in a source tarball.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
if git -C "$top" rev-parse --is-inside-work-tree >/dev/null 2>&1 &&
   [ "$(git -C "$top" rev-parse --show-toplevel)" = "$top" ]; then
  exec git -C "$top" log -1 --format=%ct
fi
date=$(cat "$top/packaging/source-date")
case $date in
  *[!0-9]*|'') echo "source-date-epoch: no git and no commit date in packaging/source-date ($date)" >&2; exit 1 ;;
esac
echo "$date"
