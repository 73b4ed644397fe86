#!/usr/bin/env bash
# ./release.sh of the repository's HEAD into a folder of the test's own:
# it must succeed (it checks each artefact itself) and leave in dist/
# exactly the source tarball, the .deb, the web tarball and SHA256SUMS,
# the sums right, the tarballs' files under one folder each, the web one
# with the licences, and the source one the commit's files.
# usage: release_script.sh SOURCE_REPO WORKDIR ROOT_CACHE
set -euo pipefail
repo=$(realpath "$1") work=$(realpath -m "$2") cache=$(realpath -m "$3")
rm -rf "$work"
mkdir -p "$work"
failures=0
bad() { echo "FAIL: $*"; failures=$((failures + 1)); }

# release.sh of a clone, so that nothing of the working tree's takes part.
git clone -q --no-hardlinks "$repo" "$work/repo"
git -C "$work/repo" checkout -q --detach "$(git -C "$repo" rev-parse HEAD)"
version=$(sed -n 's/^project(slalom VERSION \([0-9.]*\) .*/\1/p' "$work/repo/CMakeLists.txt")
SLALOM_DIST=$work/dist SLALOM_RELEASE_WORK=$work/build SLALOM_ROOT_CACHE=$cache "$work/repo/release.sh" >"$work/release.log" 2>&1 ||
  { tail -40 "$work/release.log"; echo "FAIL: release.sh failed (see $work/release.log)"; exit 1; }
grep '^release: ' "$work/release.log" | tail -12

want="SHA256SUMS
slalom-$version-web.tar.gz
slalom-$version.tar.gz
slalom_$version-1_amd64.deb"
[ "$(ls "$work/dist")" = "$want" ] || bad "dist/ holds: $(ls "$work/dist" | tr '\n' ' ')"
(cd "$work/dist" && sha256sum --quiet -c SHA256SUMS) || bad "SHA256SUMS does not check"
[ "$(wc -l <"$work/dist/SHA256SUMS")" -eq 3 ] || bad "SHA256SUMS has not three lines"

web=$(tar -tzf "$work/dist/slalom-$version-web.tar.gz" | sort)
for f in index.html game.js game.wasm LICENSE copyright; do
  grep -qx "slalom-$version-web/$f" <<<"$web" || bad "the web tarball has no $f"
done
[ -z "$(grep -v "^slalom-$version-web/" <<<"$web")" ] || bad "the web tarball has files outside its folder"
diff <(git -C "$work/repo" ls-files | sed "s|^|slalom-$version/|" | sort) \
  <(tar -tzf "$work/dist/slalom-$version.tar.gz" | grep -v '/$' | sort) >"$work/source.diff" ||
  { bad "the source tarball differs from the commit's files:"; head -20 "$work/source.diff"; }
grep -q '[0-9]' <(tar -xzOf "$work/dist/slalom-$version.tar.gz" "slalom-$version/packaging/source-date") ||
  bad "the source tarball's packaging/source-date carries no commit date"

[ "$failures" -eq 0 ] || exit 1
rm -rf "$work/build" "$work/repo"
echo "PASS: release.sh made and checked the four files of $version"
