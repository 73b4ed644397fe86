#!/usr/bin/env bash
# Installs what the game needs, builds the game alone and starts it.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/display.sh
# Nothing to build for when no window can open.
display_usable || exit 1
scripts/deps.sh build
# build/ as it is configured, by test.sh or an earlier run.sh: its cache is
# never changed here, so the two never rebuild each other's work. A first
# run makes a Release build without the tests.
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build build -j"$(nproc)" --target slalom
exec build/slalom
