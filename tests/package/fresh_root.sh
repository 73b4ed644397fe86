#!/usr/bin/env bash
# The package on a fresh Debian 12 root: `apt-get install ./slalom_….deb`
# and nothing else, then the installed /usr/games/slalom started in the root
# on an X server of the host, its title screen checked on a screenshot, the
# game ended through its menu (exit status 0); then, given a weston module,
# started again on a Wayland compositor of the host (weston, headless, no X
# server), its title screen checked and its window closed by the compositor
# (exit status 0); and `apt-get purge slalom` must leave no file of the
# package behind, nor any file the game made.
#
# The root (mmdebstrap, variant apt, from the same mirrors as the host's apt)
# is cached as a tarball in CACHEDIR, and so are the packages apt fetches, so
# a repeated run needs no network. Each command in the root runs in a mount
# namespace of its own: its mounts vanish with it, whatever happens.
#
# usage: fresh_root.sh DEB_PATH_FILE SCREENS_PY CACHEDIR WORKDIR [WESTON_MODULE]
set -euo pipefail

deb=$(cat "$1") screens=$2 cache=$(realpath -m "$3") work=$(realpath -m "$4") module=${5:-}
here=$(cd "$(dirname "$0")" && pwd)
step="setting up"
# shellcheck source=tests/xserver.sh
. "$here/../xserver.sh"
# shellcheck source=tests/e2e/game_window.sh
. "$here/../e2e/game_window.sh"
on_failed_stop() { echo "fresh_root: stopped while $step (status $1); logs in $work" >&2; }

root=$work/root
rm -rf "$work"
mkdir -p "$work" "$cache/archives/partial"
start_watchdog 840

# --- the fresh root, from the cache or made now ---

sources=()
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
  [ -s "$f" ] && sources+=("$f")
done
[ "${#sources[@]}" -gt 0 ] || fail "no apt sources on this machine"
key=$(cat "${sources[@]}" | sha256sum | cut -c1-12)
tarball=$cache/bookworm-apt-$key.tar
if [ ! -f "$tarball" ]; then
  step="making a fresh Debian 12 root with mmdebstrap"
  # The package lists stay in the root: apt in it can install at once.
  mmdebstrap --variant=apt --format=tar --skip=cleanup/apt/lists --quiet bookworm "$tarball.part" \
    "${sources[@]}" >"$work/mmdebstrap.log" 2>&1 || fail "mmdebstrap failed (see $work/mmdebstrap.log)"
  mv "$tarball.part" "$tarball"
fi
step="unpacking the root"
mkdir "$root"
tar -C "$root" -xf "$tarball"
mkdir -p "$root/tmp/.X11-unix" "$root/tmp/runtime"
chmod 700 "$root/tmp/runtime"
cp "$deb" "$root/tmp/"
deb_in_root=/tmp/$(basename "$deb")

in_root() { bash "$here/in_root.sh" "$root" "$cache/archives" "$@"; }

# Every path in the root but the kernel's, the temporary ones and apt's and
# dpkg's own records (the package's records are checked apart).
list_root() {
  (cd "$root" && find . -xdev \( -path ./proc -o -path ./dev -o -path ./tmp -o -path ./run \
    -o -path ./var/cache/apt -o -path ./var/lib/apt -o -path ./var/lib/dpkg -o -path ./var/log \
    -o -path ./var/cache/debconf \) -prune -o -print | sed 's/^\.//' | sort)
}

# --- install ---

step="installing the package with apt-get"
in_root DEBIAN_FRONTEND=noninteractive sh -c "cd /tmp && exec apt-get install -y -q ./${deb_in_root#/tmp/}" \
  >"$work/install.log" 2>&1 ||
  fail "apt-get install failed (see $work/install.log)"
in_root dpkg-query -W -f='${Status}' slalom | grep -qx 'install ok installed' ||
  fail "slalom is not installed after apt-get install"
grep -o '^[0-9]* upgraded, [0-9]* newly installed' "$work/install.log" || true
in_root dpkg-query -L slalom >"$work/package-files"
list_root >"$work/installed.list"

# --- the installed game, on an X server of the host ---

step="starting Xvfb"
start_xvfb "$work" 1024x768x24
step="starting /usr/games/slalom in the root"
start_game bash "$here/in_root.sh" "$root" "$cache/archives" DISPLAY="$DISPLAY" HOME=/root XDG_RUNTIME_DIR=/tmp/runtime \
  LANG=C.UTF-8 /usr/games/slalom

step="checking the title screen"
grab() {  # NAME WIDTHxHEIGHT+X+Y: that part of the screen as NAME.png and NAME.ppm
  xwd -root -silent -out "$work/root.xwd"
  /usr/bin/convert "$work/root.xwd" -crop "$2" +repage -depth 8 -write "$work/$1.png" "ppm:$work/$1.ppm"
}
for _ in $(seq 150); do
  grab title "640x400+$X+$((Y + bar_h))"
  python3 "$screens" title "$work/title.ppm" >/dev/null && break
  sleep 0.2
done
python3 "$screens" title "$work/title.ppm" || fail "no title screen (picture: $work/title.png)"

step="ending the game with its menu"
grab menubar "640x$bar_h+$X+$Y"
game_menu_x=$(python3 "$screens" menu-titles "$work/menubar.ppm" | sed -n 1p)
[ -n "$game_menu_x" ] || fail "no menu title found in the menu bar (picture: $work/menubar.png)"
timeout 10 xdotool windowfocus --sync "$window" || fail "the window did not take the keyboard"
# Up from the opened menu's top lands on its last item, 終了.
xdotool mousemove "$((X + game_menu_x))" "$((Y + bar_h / 2))" click 1
for _ in $(seq 300); do menu_popup >/dev/null && break; sleep 0.1; done
menu_popup >/dev/null || fail "the game menu did not open on a click on its title"
xdotool key Up sleep 0.2 key Return
for _ in $(seq 300); do kill -0 "$slalom_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$slalom_pid" 2>/dev/null && fail "the game still runs 30 s after 終了"
status=0
wait "$slalom_pid" || status=$?
[ "$status" -eq 0 ] || fail "the game exited with status $status (see $work/slalom.log)"

# --- the installed game on Wayland ---

if [ -n "$module" ]; then
  step="starting weston on the host"
  runtime=$work/wayland-runtime
  mkdir -p "$runtime"
  chmod 700 "$runtime"
  mkfifo "$work/input"
  XDG_RUNTIME_DIR=$runtime SLALOM_WESTON_INPUT=$work/input start_group "$work/weston.log" \
    weston --no-config --backend=headless-backend.so --use-pixman --width=1024 --height=768 \
    --socket=slalom-root --idle-time=0 --debug --modules="$module"
  for _ in $(seq 300); do [ -S "$runtime/slalom-root" ] && break; sleep 0.1; done
  [ -S "$runtime/slalom-root" ] || fail "weston made no socket (see $work/weston.log)"
  step="starting /usr/games/slalom on Wayland in the root"
  IN_ROOT_WAYLAND=$runtime start_group "$work/slalom-wayland.log" bash "$here/in_root.sh" "$root" \
    "$cache/archives" WAYLAND_DISPLAY=slalom-root XDG_RUNTIME_DIR=/tmp/wayland-runtime HOME=/root \
    LANG=C.UTF-8 WAYLAND_DEBUG=1 /usr/games/slalom
  slalom_pid=$started
  found=""
  for _ in $(seq 150); do
    kill -0 "$slalom_pid" 2>/dev/null || fail "the game exited at start-up (see $work/slalom-wayland.log)"
    rm -rf "$work/shots" && mkdir "$work/shots"
    (cd "$work/shots" && XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=slalom-root timeout 10 weston-screenshooter) ||
      fail "weston-screenshooter failed"
    /usr/bin/convert "$work/shots/"*.png -depth 8 "ppm:$work/wayland.ppm"
    found=$(python3 "$here/../wayland/shots.py" find-area "$work/wayland.ppm" 1) && break
    sleep 0.2
  done
  [ -n "$found" ] || fail "no title screen on the compositor's screen (picture: $work/shots)"
  read -r area_x area_y <<<"$found"
  python3 "$here/../wayland/shots.py" cut "$work/wayland.ppm" 1 "$area_x" "$area_y" "$work/title-wayland.ppm"
  python3 "$screens" title "$work/title-wayland.ppm" || fail "no title screen on Wayland"
  grep -q ' -> xdg_toplevel@[0-9]*\.set_title("ザンバロだ！！")' "$work/slalom-wayland.log" ||
    fail "the game set no caption on Wayland (see $work/slalom-wayland.log)"
  step="closing the window from the compositor"
  echo "close ザンバロだ！！" >"$work/input"
  for _ in $(seq 300); do kill -0 "$slalom_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$slalom_pid" 2>/dev/null && fail "the game still runs 30 s after its window was closed"
  status=0
  wait "$slalom_pid" || status=$?
  [ "$status" -eq 0 ] || fail "the game on Wayland exited with status $status (see $work/slalom-wayland.log)"
fi

# --- purge ---

step="purging the package"
in_root DEBIAN_FRONTEND=noninteractive apt-get purge -y -q slalom >"$work/purge.log" 2>&1 ||
  fail "apt-get purge failed (see $work/purge.log)"
list_root >"$work/purged.list"
leftovers=0
# Nothing new: a file made by the game or by the purge shows here.
while read -r path; do
  echo "left behind (not there after the install): $path"
  leftovers=$((leftovers + 1))
done < <(comm -13 "$work/installed.list" "$work/purged.list")
# Of the package's own paths only directories other packages use may stay.
while read -r path; do
  [ -e "$root$path" ] || continue
  if [ -d "$root$path" ] && in_root dpkg-query -S "$path" >/dev/null 2>&1; then continue; fi
  echo "left behind (a path of the package): $path"
  leftovers=$((leftovers + 1))
done <"$work/package-files"
records=$(compgen -G "$root/var/lib/dpkg/info/slalom.*" || true)
[ -z "$records" ] || { echo "left behind (dpkg's records): $records"; leftovers=$((leftovers + 1)); }
[ "$leftovers" -eq 0 ] || fail "$leftovers paths left after apt-get purge slalom"

step="done"
removed=$(comm -23 "$work/installed.list" "$work/purged.list" | wc -l)
rm -rf "$root" "$work"/*.ppm "$work/root.xwd"
on_wayland=""
[ -n "$module" ] && on_wayland=", and again on Wayland"
echo "PASS: installed, title screen shown and ended with status 0 on X11$on_wayland; the purge removed $removed paths and left none"
