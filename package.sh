#!/usr/bin/env bash
# Builds the Debian package of the game in build-deb/ and prints its path.
# Install it with: sudo apt-get install ./build-deb/slalom_<version>_<arch>.deb
#
# The package is built with Debian's build flags (dpkg-buildflags, all
# hardening on) and is reproducible: every time in it is the date of the
# last commit (SOURCE_DATE_EPOCH, unless already set), and nothing in it
# depends on the folder it was built in.
set -euo pipefail
cd "$(dirname "$0")"
# As dpkg-buildpackage does: the files CPack makes get the same modes whatever
# the caller's umask.
umask 0022
scripts/deps.sh package
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(packaging/source-date-epoch.sh)}
export SOURCE_DATE_EPOCH
cmake -S . -B build-deb -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DSLALOM_DEBIAN_BUILDFLAGS=ON >/dev/null
cmake --build build-deb -j"$(nproc)"
(cd build-deb && rm -f ./*.deb && cpack -G DEB >cpack.log 2>&1) || { cat build-deb/cpack.log >&2; exit 1; }
sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p' build-deb/cpack.log
