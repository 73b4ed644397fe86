#!/usr/bin/env bash
# Installs what the game and its tests need, builds, and runs every test:
# first the Release build with the web edition in headless chromium and
# firefox-esr, then once more built with AddressSanitizer and
# UndefinedBehaviorSanitizer.
# After each round, the tests must have left nothing behind
# (scripts/leftovers.sh).
#
#   ./test.sh           everything (several minutes)
#   ./test.sh --quick   the Release build's tests that need no display
#                       server, browser, network, root, every core or
#                       minutes of their own (under half a minute once built)
set -euo pipefail
cd "$(dirname "$0")"
quick=false
case "${1:-}" in
  "") ;;
  --quick) quick=true ;;
  *) echo "usage: test.sh [--quick]" >&2; exit 2 ;;
esac
scripts/deps.sh test
jobs=$(nproc)
# Build folders made from here on are Ninja's; one configured before keeps
# the generator it was made with (CMake reads this only for a new folder).
export CMAKE_GENERATOR=Ninja

# The browser tests' packages, exactly as locked: installed again only when
# the lock file changed since the last install, so a second run needs no
# network.
lock=tests/web/package-lock.json stamp=tests/web/node_modules/.installed-lock.sha256
if ! sha256sum --status -c "$stamp" 2>/dev/null; then
  npm ci --prefix tests/web --no-audit --no-fund --loglevel=error
  sha256sum "$lock" >"$stamp"
fi

# build/ is configured the same way by every run, quick or not, and by
# run.sh, which builds its own targets in it.
# Any compiler warning fails the build (SLALOM_WERROR).
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DSLALOM_WERROR=ON \
  -DSLALOM_WEB_SITE="$PWD/build-web/site" >/dev/null
cmake --build build -j"$jobs"

# ctest_round BUILD_DIR CTEST-ARGS...: the tests, then the check that they
# left no process, X socket or file behind.
ctest_round() {
  local dir=$1; shift
  local state
  state=$(mktemp -d)
  scripts/leftovers.sh snapshot "$state"
  # Temporary files, and the runtime folder Qt makes when none is set, in
  # folders of the round's own.
  mkdir -m 700 "$state/runtime"
  local status=0
  (cd "$dir" && env SLALOM_TEST_RUN="$(basename "$state")" TMPDIR="$state/tmp" \
    XDG_RUNTIME_DIR="$state/runtime" SLALOM_TEST_XLIST="$state/x-sockets" \
    ctest -j"$jobs" "$@") || status=$?
  # Each failed test in a line or two (what was expected, what was seen),
  # then its whole output.
  [ "$status" -eq 0 ] || python3 scripts/failures.py "$dir/Testing/Temporary/LastTest.log"
  scripts/leftovers.sh check "$state" || status=1
  rm -rf "$state"
  return "$status"
}

if $quick; then
  ctest_round build -LE '^(display|web|package-root|load|slow)$'
  exit
fi

# The web edition, with this build's glyphs.
SLALOM_GLYPH_BUILD=build SLALOM_JOBS="$jobs" scripts/build-web.sh
# A failed round does not stop the next one: the sanitized build may tell
# more about the same failure.
failed=0
ctest_round build || failed=1

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
  -DSLALOM_WERROR=ON -DSLALOM_SANITIZE=ON >/dev/null
cmake --build build-sanitize -j"$jobs"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest_round build-sanitize -LE no-sanitize || failed=1
exit "$failed"
