#!/bin/sh
# no_font_libraries.sh <game> <simulator>
# The game paints its text from masks built into it, so it must not load
# FreeType or fontconfig. For the game, its own dependencies are checked:
# Qt's libraries bring those two along for the menu bar. The simulator has
# no Qt, so everything it loads is checked.
set -u
game=$1
sim=$2
fonts='libfreetype|libfontconfig'

needed=$(readelf -d "$game") || { echo "cannot read $game"; exit 1; }
echo "$needed" | grep -q NEEDED || { echo "no dependencies read from $game"; exit 1; }
if echo "$needed" | grep NEEDED | grep -E "$fonts"; then
  echo "$game links a font library"
  exit 1
fi
loaded=$(ldd "$sim") || { echo "cannot list what $sim loads"; exit 1; }
if echo "$loaded" | grep -E "$fonts"; then
  echo "$sim loads a font library"
  exit 1
fi
echo "no font library in $game or $sim"
