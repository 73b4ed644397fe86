#!/usr/bin/env bash
# Builds the Debian package from a build tree into WORKDIR and writes the
# path of the .deb into WORKDIR/deb-path.
# usage: build_deb.sh CPACK CPACK_CONFIG WORKDIR
set -euo pipefail
cpack=$1 config=$2 work=$3
umask 0022  # as package.sh: modes in the package whatever the caller's umask
rm -rf "$work"
mkdir -p "$work"
"$cpack" -G DEB --config "$config" -B "$work" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; echo "FAIL: cpack failed"; exit 1; }
debs=("$work"/*.deb)
[ "${#debs[@]}" -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: want one .deb in $work"; exit 1; }
echo "${debs[0]}" >"$work/deb-path"
echo "built ${debs[0]}"
