#!/usr/bin/env bash
# The drawing area's pixel checks (ViewPixels) in a window on an X server of
# its own, where the view puts its pixels onto the window itself: what the
# X server shows must be the game's image after every refresh.
#
# usage: view_on_x.sh QT_TESTS WORKDIR SCALE
set -euo pipefail

qt_tests=$(realpath "$1") work=$(realpath -m "$2") scale=$3
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/xserver.sh
. "$here/../xserver.sh"

rm -rf "$work"
mkdir -p "$work/runtime"
chmod 700 "$work/runtime"
start_watchdog 240
start_xvfb "$work" 1600x1200x24
unset QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR WAYLAND_DISPLAY
XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale \
  "$qt_tests" --gtest_filter='ViewPixels.*' --gtest_brief=1
