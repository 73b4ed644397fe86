#!/usr/bin/env bash
# lintian as the package's tests and release.sh run it on a .deb: every tag
# shown (pedantic, informational and experimental ones too) and any of them
# failing, but the overrides the package ships. It runs with a temporary
# folder of its own: lintian leaves its ELF caches (mldbm-elf-*) in TMPDIR.
# usage: lintian.sh DEB [MORE LINTIAN OPTIONS...]
set -uo pipefail
deb=$1
shift
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
TMPDIR=$tmp lintian --pedantic --display-info --display-experimental \
  --fail-on error,warning,info,pedantic,experimental "$@" "$deb" 2>&1 |
  grep -v '^running with root privileges is not recommended!$'
exit "${PIPESTATUS[0]}"
