#!/usr/bin/env bash
# Builds the web edition into build-web/site/ (SLALOM_WEB_BUILD names
# another build folder): a folder of static files for 127.0.0.1 or any
# static web host. The game's glyphs are rendered from IPAGothic by a native
# build (build-web-glyphs/, or the build folder named by SLALOM_GLYPH_BUILD);
# everything else is cross-compiled with emcc.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${SLALOM_JOBS:-$(nproc)}
glyphs=${SLALOM_GLYPH_BUILD:-build-web-glyphs}
build=${SLALOM_WEB_BUILD:-build-web}
case $glyphs in /*) ;; *) glyphs=$PWD/$glyphs ;; esac

if [[ ! -f "$glyphs/CMakeCache.txt" ]]; then
  cmake -S . -B "$glyphs" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
fi
cmake --build "$glyphs" -j"$jobs" --target slalom_display slalom-title-shot >/dev/null

# emcc's JavaScript optimizer needs Debian's node modules.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release \
  -DSLALOM_GLYPH_SOURCE="$glyphs/assets/GlyphData.cpp" \
  -DSLALOM_TITLE_SHOT="$glyphs/slalom-title-shot" >/dev/null
cmake --build "$build" -j"$jobs"
echo "The web edition is in $build/site/"
