#!/bin/sh
# Every CTest result line fits in 120 columns: CTest pads each test's name
# to the longest one, between "NNN/NNN Test #NNN: " and
# " ...   Passed  123.45 sec", so no name may be longer than what is left.
#
# usage: fit.sh CTEST BUILD_DIR
set -eu
# ctest -N writes the log of a test run, so it lists a copy of the build's
# test files: the build's own log stays that of the run this test is in.
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
# Other tests make and remove folders in the build tree meanwhile: one that
# goes while find reads it is no error.
(cd "$2" && find . -ignore_readdir_race -name CTestTestfile.cmake -exec cp --parents {} "$copy" \;)
names=$("$1" --test-dir "$copy" -N | sed -n 's/^ *Test *#[0-9]*: //p')
[ -n "$names" ] || { echo "FAIL: no test listed in $2"; exit 1; }
count=$(printf '%s\n' "$names" | wc -l)
digits=${#count}
# "N/N Test #N: " + name + " ..." + "   Passed  123.45 sec"
room=$((120 - (2 * digits + 1 + 7 + digits + 2) - 4 - 21))
long=$(printf '%s\n' "$names" | awk -v room="$room" 'length > room { print "  " $0 " (" length ")" }')
if [ -n "$long" ]; then
  echo "FAIL: $(printf '%s\n' "$long" | wc -l) of $count test names are longer than $room characters, so every result line is wider than 120:"
  printf '%s\n' "$long"
  exit 1
fi
echo "PASS: $count test names, the longest fits in $room characters"
