#!/usr/bin/env bash
# Builds the Debian package of the game in build-deb/ and prints its path.
# Install it with: sudo apt-get install ./build-deb/slalom_<version>_<arch>.deb
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh package
cmake -S . -B build-deb -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build-deb -j"$(nproc)"
(cd build-deb && cpack -G DEB >cpack.log 2>&1) || { cat build-deb/cpack.log >&2; exit 1; }
sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p' build-deb/cpack.log
