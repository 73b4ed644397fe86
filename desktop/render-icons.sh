#!/bin/sh
# Redraws the two PNG icons from the hand-written SVG. The PNGs are
# committed, so building the game never needs this; run it after editing
# the SVG and look at the results before committing them.
set -eu
cd "$(dirname "$0")"
# ImageMagick's own convert, not a stand-in that may come first on PATH.
convert=/usr/bin/convert
svg=io.github.slalomcrew.slalom.svg
for size in 48 256; do
  # -strip drops the time stamps, so an unchanged SVG gives the same bytes.
  "$convert" -background none "$svg" -resize "${size}x${size}" -depth 8 -strip \
    "PNG32:icon-${size}.png"
done
