#!/usr/bin/env bash
# The built package: its control fields as a package manager shows them,
# its dependencies (found in the binary by dpkg-shlibdeps, plus the menu
# font and Qt's Wayland plugin), and exactly the files a desktop game
# ships, the game stripped, each program with its manual page.
# usage: check_contents.sh DEB_PATH_FILE VERSION
set -euo pipefail
deb=$(cat "$1") version=$2
app=io.github.slalomcrew.slalom
failures=0
bad() { echo "FAIL: $*"; failures=$((failures + 1)); }
field() { dpkg-deb --field "$deb" "$1"; }

[ "$(field Package)" = slalom ] || bad "Package: $(field Package)"
[ "$(field Version)" = "$version-1" ] || bad "Version: $(field Version), want $version-1"
[ "$(field Section)" = games ] || bad "Section: $(field Section), want games"
[ "$(field Priority)" = optional ] || bad "Priority: $(field Priority)"
[[ "$(field Maintainer)" =~ ^[A-Z][^\<]+\ \<[^@\>]+@[^@\>]+\>$ ]] || bad "Maintainer: $(field Maintainer)"
description=$(field Description)
synopsis=${description%%$'\n'*}
[[ "$synopsis" =~ ^[a-z].{10,70}[^.]$ ]] || bad "synopsis '$synopsis': lower-case start, 12-72 characters, no full stop"
[ "$(wc -l <<<"$description")" -ge 4 ] || bad "the long description has fewer than three lines"

# Each dependency by name, whatever version shlibdeps asks for.
depends=$(field Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//')
for pkg in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libstdc++6 fonts-ipafont-gothic qt6-wayland; do
  grep -qx "$pkg" <<<"$depends" || bad "Depends lacks $pkg: $(field Depends)"
done

want_files="usr/games/slalom
usr/share/applications/$app.desktop
usr/share/doc/slalom/changelog.Debian.gz
usr/share/doc/slalom/copyright
usr/share/icons/hicolor/256x256/apps/$app.png
usr/share/icons/hicolor/48x48/apps/$app.png
usr/share/icons/hicolor/scalable/apps/$app.svg
usr/share/lintian/overrides/slalom
usr/share/man/man6/slalom.6.gz
usr/share/metainfo/$app.metainfo.xml"
listing=$(dpkg-deb --contents "$deb")
files=$(awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' <<<"$listing" | sort)
if [ "$files" != "$(sort <<<"$want_files")" ]; then
  bad "files differ from the expected ones:"
  diff <(sort <<<"$want_files") <(echo "$files") | sed -n 's/^[<>]/  &/p' || true
fi
# No directory of the package is left empty.
dirs=$(awk '$1 ~ /^d/ { sub(/^\.\//, "", $6); sub(/\/$/, "", $6); print $6 }' <<<"$listing")
while read -r d; do
  [ -z "$d" ] && continue
  grep -q "^$d/" <<<"$files" || bad "empty directory in the package: $d"
done <<<"$dirs"

tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
dpkg-deb --extract "$deb" "$tree"
what=$(file -b "$tree/usr/games/slalom")
[[ "$what" == ELF*", stripped" ]] || bad "usr/games/slalom is not a stripped ELF program: $what"
# Relocations read-only and bound at start-up, a position-independent program.
dynamic=$(readelf -d "$tree/usr/games/slalom") headers=$(readelf -lW "$tree/usr/games/slalom")
grep -q 'GNU_RELRO' <<<"$headers" || bad "usr/games/slalom has no read-only relocations (relro)"
grep -Eq '\(FLAGS_1\).*NOW.*PIE|\(FLAGS_1\).*PIE.*NOW' <<<"$dynamic" || bad "usr/games/slalom is not bound now as a PIE: $(grep FLAGS <<<"$dynamic")"
for program in "$tree"/usr/games/* "$tree"/usr/bin/*; do
  [ -e "$program" ] || continue
  name=$(basename "$program")
  compgen -G "$tree/usr/share/man/man[16]/$name.[16].gz" >/dev/null || bad "$name has no manual page"
done
# The version of project() everywhere it shows; the manual page tells what
# a player may need to know.
manual=$(zcat "$tree/usr/share/man/man6/slalom.6.gz")
grep -qx ".TH SLALOM 6 [0-9-]* \"slalom $version\" \"Games\"" <<<"$manual" || bad "the manual page is not of slalom $version"
for section in SYNOPSIS DESCRIPTION OPTIONS KEYS "EXIT STATUS" ENVIRONMENT FILES "SEE ALSO"; do
  grep -qx "\.SH \"\?$section\"\?" <<<"$manual" || bad "the manual page has no $section section"
done
for variable in DISPLAY WAYLAND_DISPLAY XDG_SESSION_TYPE QT_QPA_PLATFORM; do
  grep -q "^\.B $variable$" <<<"$manual" || bad "the manual page's ENVIRONMENT does not name $variable"
done
grep -q "<release version=\"$version\" " "$tree/usr/share/metainfo/$app.metainfo.xml" ||
  bad "the AppStream file has no release $version"
[ "$(zcat "$tree/usr/share/doc/slalom/changelog.Debian.gz" | head -n1 | cut -d' ' -f2)" = "($version-1)" ] ||
  bad "the changelog's last entry is not $version-1"
# The licences, machine-readable: the game's own and the glyphs' from IPAGothic.
copyright=$tree/usr/share/doc/slalom/copyright
for want in '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' \
  '^License: Expat$' '^License: IPA-1$' '^ IPA Font License Agreement v1.0$' \
  'Information-technology Promotion Agency, Japan \(IPA\)'; do
  grep -Eq "$want" "$copyright" || bad "the copyright file lacks /$want/"
done

# The menu entry starts the packaged game by its full path.
exec_line=$(grep '^Exec=' "$tree/usr/share/applications/$app.desktop")
[ "$exec_line" = "Exec=/usr/games/slalom" ] && [ -x "$tree/usr/games/slalom" ] ||
  bad "$exec_line does not start the packaged /usr/games/slalom"
if command -v desktop-file-validate >/dev/null; then
  remarks=$(desktop-file-validate "$tree/usr/share/applications/$app.desktop" 2>&1) ||
    bad "the packaged menu entry is not valid: $remarks"
  [ -z "$remarks" ] || bad "desktop-file-validate remarks on the packaged menu entry: $remarks"
fi

[ "$failures" -eq 0 ] || exit 1
echo "PASS: $(wc -l <<<"$files") files, depends on: $(tr '\n' ' ' <<<"$depends")"
