#!/usr/bin/env bash
# Installs the Debian 12 packages the game needs: `deps.sh build` for
# building and playing, `deps.sh package` for that plus what building the
# Debian package needs, `deps.sh web` for the build's set plus the web
# edition's compiler, `deps.sh test` for all that plus what the tests need.
# Packages already present are not installed again.
set -euo pipefail

# FreeType and the IPAGothic font render the game's glyphs while it is
# built; when it runs, the game draws its text without FreeType, and only
# its menus use the font.
# Ninja builds the layers side by side where Make waits for each in turn
# (a clean Release build in 9-12 s here against 14 s).
BUILD_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libgl-dev libxcb1-dev libxcb-present-dev libxcb-xfixes0-dev libxcb-sync-dev
  libfreetype-dev fonts-ipafont-gothic
  libpng-dev libcli11-dev
  qt6-wayland
)
PACKAGE_PACKAGES=(
  dpkg-dev file
)
# emcc compiles the web edition to WebAssembly (offline: no emscripten
# ports).
WEB_PACKAGES=(emscripten)
# The browser tests run Debian's chromium and firefox-esr from node (puppeteer-core comes
# from npm, pinned by tests/web/package-lock.json).
TEST_PACKAGES=(
  googletest libgtest-dev libbenchmark-dev
  chromium firefox-esr nodejs
  xvfb xauth xdotool x11-apps x11-utils imagemagick
  desktop-file-utils appstream
  stress-ng strace valgrind gdb
  lintian mmdebstrap weston libweston-10-dev
  libxdamage-dev
)

wanted=("${BUILD_PACKAGES[@]}")
case "${1:-build}" in
  build) ;;
  package) wanted+=("${PACKAGE_PACKAGES[@]}") ;;
  web) wanted+=("${WEB_PACKAGES[@]}") ;;
  test)
    wanted+=("${PACKAGE_PACKAGES[@]}" "${WEB_PACKAGES[@]}" "${TEST_PACKAGES[@]}")
    # A node from elsewhere (NodeSource) brings its own npm, which Debian's
    # npm package would conflict with.
    command -v npm >/dev/null || wanted+=(npm)
    ;;
  *) echo "usage: deps.sh [build|package|web|test]" >&2; exit 2 ;;
esac

missing=()
for pkg in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
if [[ $(id -u) -ne 0 ]]; then
  as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
