#!/usr/bin/env bash
# Makes the release of the last commit in dist/:
#
#   slalom-<version>.tar.gz          the source of the commit (git archive)
#   slalom_<version>-1_amd64.deb     the Debian package (package.sh)
#   slalom-<version>-web.tar.gz      the web edition's static files, with
#                                    LICENSE and copyright
#   SHA256SUMS                       the checksums of the three
#
# Everything is built from the unpacked source tarball, so the release is
# made of exactly what it ships, never of uncommitted changes; every file
# is stamped with the commit's date, so the same commit gives the same
# files. Each artefact is checked before dist/ is written: the source
# tarball unpacked builds the game with its tests and passes the quick test
# loop (./test.sh --quick, warnings failing the build); the .deb passes
# lintian --pedantic with no tag but its overrides, installs on a fresh
# Debian 12 root and starts there (tests/package/fresh_root.sh); the web
# tarball unpacked and served shows the game's title screen in headless
# chromium.
#
# Needs root (the fresh root), the test packages (scripts/deps.sh test) and
# the network the first time (mmdebstrap, npm ci). SLALOM_DIST and
# SLALOM_RELEASE_WORK name other folders for dist/ and build-release/;
# SLALOM_ROOT_CACHE the cache of the fresh root (build-release-cache/).
set -euo pipefail
cd "$(dirname "$0")"
top=$PWD
dist=$(realpath -m "${SLALOM_DIST:-$top/dist}")
work=$(realpath -m "${SLALOM_RELEASE_WORK:-$top/build-release}")
jobs=$(nproc)
say() { echo "release: $*"; }
fail() { echo "release: FAIL: $*" >&2; exit 1; }

[ "$(id -u)" -eq 0 ] || fail "needs root, for the check of the package on a fresh Debian 12 root"
scripts/deps.sh test

commit=$(git rev-parse HEAD)
version=$(sed -n 's/^project(slalom VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
[ -n "$version" ] || fail "no version in project() of CMakeLists.txt"
[ "$(git show HEAD:CMakeLists.txt | sed -n 's/^project(slalom VERSION \([0-9.]*\) .*/\1/p')" = "$version" ] ||
  fail "CMakeLists.txt has a version not yet committed"
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  say "note: the working tree has uncommitted changes; the release is of commit $commit only"
fi
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct HEAD)
export SOURCE_DATE_EPOCH
name=slalom-$version
say "version $version, commit $commit, dated $(date -u -d "@$SOURCE_DATE_EPOCH" '+%F %T') UTC"

rm -rf "$work"
mkdir -p "$work/out"

# --- the source tarball, and the tree every other artefact is built from ---

git archive --format=tar --prefix="$name/" HEAD | gzip -9n >"$work/out/$name.tar.gz"
mkdir "$work/src"
tar -C "$work/src" -xzf "$work/out/$name.tar.gz"
src=$work/src/$name

# --- the Debian package ---

say "building the Debian package"
(cd "$src" && ./package.sh) >"$work/package.log" 2>&1 || { tail -30 "$work/package.log" >&2; fail "package.sh failed (see $work/package.log)"; }
debs=("$src"/build-deb/*.deb)
[ "${#debs[@]}" -eq 1 ] && [ -f "${debs[0]}" ] || fail "package.sh made no single .deb"
deb=$(basename "${debs[0]}")
[ "$deb" = "slalom_$version-1_amd64.deb" ] || fail "the package is $deb, want slalom_$version-1_amd64.deb"
cp "${debs[0]}" "$work/out/$deb"

# --- the web edition ---

say "building the web edition"
(cd "$src" && SLALOM_JOBS=$jobs scripts/build-web.sh) >"$work/web.log" 2>&1 || { tail -30 "$work/web.log" >&2; fail "the web build failed (see $work/web.log)"; }
web=$name-web
mkdir "$work/$web"
cp -p "$src"/build-web/site/* "$work/$web/"
# The game carries the glyphs rendered from IPAGothic: their licence goes with it.
cp "$src/LICENSE" "$src/packaging/copyright" "$work/$web/"
tar --sort=name --mtime="@$SOURCE_DATE_EPOCH" --clamp-mtime --owner=0 --group=0 --numeric-owner \
  --mode='u+rw,go+r,go-w' --format=gnu -C "$work" -cf - "$web" | gzip -9n >"$work/out/$web.tar.gz"

# --- checks ---

say "checking the source tarball: built with its tests, the quick test loop"
# Unpacked into a short folder not named after the game: the tests make
# sockets under their build tree (a socket's path has at most 107 bytes),
# and the test of the files the game touches takes any path naming the game
# for one of the game's own.
checked=$(mktemp -d "${TMPDIR:-/tmp}/release-check.XXXXXX")
tar -C "$checked" --strip-components=1 -xzf "$work/out/$name.tar.gz"
(cd "$checked" && ./test.sh --quick) >"$work/source-check.log" 2>&1 ||
  { tail -40 "$work/source-check.log" >&2; fail "the source tarball does not build or pass the quick test loop (see $work/source-check.log and $checked)"; }
grep -E '^[0-9]+% tests passed' "$work/source-check.log" | sed 's/^/release: /'

say "checking the package: lintian"
bash "$src/tests/package/lintian.sh" "$work/out/$deb" >"$work/lintian.log" 2>&1 ||
  { cat "$work/lintian.log" >&2; fail "lintian tags on $deb"; }
if grep -Ev '^(N:|$)' "$work/lintian.log" | grep -q .; then
  cat "$work/lintian.log" >&2
  fail "lintian shows tags on $deb"
fi

say "checking the package: installed on a fresh Debian 12 root and started"
echo "$work/out/$deb" >"$work/deb-path"
weston_module=$(find "$checked/build" -name 'weston_input*.so' -print -quit)
bash "$src/tests/package/fresh_root.sh" "$work/deb-path" "$src/tests/e2e/screens.py" \
  "$(realpath -m "${SLALOM_ROOT_CACHE:-$top/build-release-cache}")" "$work/fresh-root" ${weston_module:+"$weston_module"} \
  >"$work/fresh-root.log" 2>&1 || { tail -20 "$work/fresh-root.log" >&2; fail "the package failed on a fresh root (see $work/fresh-root.log)"; }
tail -1 "$work/fresh-root.log" | sed 's/^/release: /'

say "checking the web tarball: unpacked, served, its title screen shown"
mkdir "$work/check-web"
tar -C "$work/check-web" -xzf "$work/out/$web.tar.gz"
(cd "$src" && npm ci --prefix tests/web --no-audit --no-fund --loglevel=error) >"$work/npm.log" 2>&1 ||
  { cat "$work/npm.log" >&2; fail "npm ci for the browser check failed"; }
mkdir -m 0700 "$work/runtime"
XDG_RUNTIME_DIR=$work/runtime SLALOM_WEB_SITE=$work/check-web/$web SLALOM_TITLE_SHOT=$checked/build/slalom-title-shot \
  node "$src/tests/package/web_title.mjs" >"$work/web-check.log" 2>&1 ||
  { cat "$work/web-check.log" >&2; fail "the web tarball does not show the title screen"; }
sed 's/^/release: /' "$work/web-check.log"

# --- dist/ ---

(cd "$work/out" && sha256sum "$name.tar.gz" "$deb" "$web.tar.gz" >SHA256SUMS && sha256sum --quiet -c SHA256SUMS) ||
  fail "the checksums do not check"
rm -rf "$dist"
mkdir -p "$dist"
cp -p "$work/out"/* "$dist/"
(cd "$dist" && sha256sum --quiet -c SHA256SUMS) || fail "the checksums do not check in $dist"
say "done: $dist"
(cd "$dist" && ls -l --time-style=+ | sed 1d | awk '{print "release:   " $5 "\t" $NF}')
rm -rf "$checked"
