#!/usr/bin/env bash
# Installs what the game and its tests need, builds, and runs every test:
# first the Release build with the web edition in headless chromium, then
# once more built with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh test
jobs=$(nproc)
# The browser tests' packages, exactly as locked.
npm ci --prefix tests/web --no-audit --no-fund --loglevel=error

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON \
  -DSLALOM_WEB_SITE="$PWD/build-web/site" >/dev/null
cmake --build build -j"$jobs"
# The web edition, with this build's glyphs.
SLALOM_GLYPH_BUILD=build SLALOM_JOBS="$jobs" scripts/build-web.sh
(cd build && ctest --output-on-failure -j"$jobs")

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
  -DSLALOM_SANITIZE=ON >/dev/null
cmake --build build-sanitize -j"$jobs"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
(cd build-sanitize && ctest --output-on-failure -j"$jobs" -LE no-sanitize)
