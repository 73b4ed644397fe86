#!/usr/bin/env bash
# Two builds of one commit give the same files: the commit cloned twice, into
# folders of different names and depths, a few seconds apart, the second
# with another umask, time zone and locale; in each, ./package.sh and
# scripts/build-web.sh. The two .deb files must be byte-identical and so
# must the two web sites, file by file, and no file of either may name the
# folder it was built in. The package, built with Debian's flags, must show
# no lintian tag (--pedantic, info and experimental ones too) but the
# overrides it ships.
# usage: reproducible.sh SOURCE_REPO WORKDIR
set -euo pipefail
repo=$(realpath "$1") work=$(realpath -m "$2")
commit=$(git -C "$repo" rev-parse HEAD)
rm -rf "$work"
mkdir -p "$work"
failures=0
bad() { echo "FAIL: $*"; failures=$((failures + 1)); }

build() {  # FOLDER: clones the commit there and builds both editions
  local dir=$1
  git clone -q --no-hardlinks "$repo" "$dir"
  git -C "$dir" checkout -q --detach "$commit"
  (cd "$dir" && ./package.sh && SLALOM_JOBS=$(nproc) scripts/build-web.sh) >"$dir.log" 2>&1 ||
    { tail -30 "$dir.log"; echo "FAIL: the build in $dir failed (see $dir.log)"; exit 1; }
}
one=$work/a/slalom
two=$work/second-place/deeper/folder/slalom-again
build "$one"
sleep 2
(umask 0002 && TZ=Asia/Tokyo LC_ALL=C.UTF-8 build "$two")

deb_one=$(echo "$one"/build-deb/*.deb) deb_two=$(echo "$two"/build-deb/*.deb)
[ -f "$deb_one" ] && [ -f "$deb_two" ] || { echo "FAIL: no single .deb in each build"; exit 1; }
if ! cmp -s "$deb_one" "$deb_two"; then
  bad "the two .deb files differ"
  for part in debian-binary control.tar.gz data.tar.gz; do
    cmp -s <(ar p "$deb_one" "$part") <(ar p "$deb_two" "$part") || echo "  $part differs"
  done
  diff <(ar tv "$deb_one") <(ar tv "$deb_two") | sed 's/^/  /' || true
  diff <(dpkg-deb --contents "$deb_one") <(dpkg-deb --contents "$deb_two") | sed 's/^/  /' || true
fi
site_one=$one/build-web/site site_two=$two/build-web/site
diff -rq "$site_one" "$site_two" >"$work/site.diff" 2>&1 || { bad "the two web sites differ:"; sed 's/^/  /' "$work/site.diff"; }
[ -n "$(ls "$site_one")" ] || bad "the web build made no files"

# No build folder in any shipped file.
dpkg-deb --extract "$deb_two" "$work/unpacked"
for dir in "$one" "$two"; do
  found=$(grep -rlF "$dir" "$work/unpacked" "$site_two" "$site_one" || true)
  [ -z "$found" ] || bad "$dir is named in: $found"
done

# Debian's hardening in the program: fortified calls and the stack protector.
symbols=$(nm -D "$work/unpacked/usr/games/slalom")
grep -Eq ' U __[a-z]+_chk@' <<<"$symbols" || bad "the packaged game calls no fortified function"
grep -q ' U __stack_chk_fail@' <<<"$symbols" || bad "the packaged game has no stack protector"

tags=$(bash "$(dirname "$0")/../package/lintian.sh" "$deb_two" | grep -Ev '^N:|^$' || true)
[ -z "$tags" ] || bad "lintian tags on the package: $tags"

[ "$failures" -eq 0 ] || exit 1
echo "PASS: $(basename "$deb_one") and $(ls "$site_one" | wc -l) web files byte-identical from two folders; no lintian tag"
rm -rf "$work/unpacked" "$one" "$two"
