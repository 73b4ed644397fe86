# shellcheck shell=bash
# Sourced by run.sh: whether the game can open its window here. The game
# prefers a Wayland compositor (WAYLAND_DISPLAY) and falls back to an X
# server (DISPLAY, also XWayland). X11_SOCKET_DIR stands in for
# /tmp/.X11-unix in the tests.

# Prints nothing and succeeds when a display server listens; otherwise
# prints one line saying what is missing and fails.
display_usable() {
  local wayland=${WAYLAND_DISPLAY:-} x=${DISPLAY:-} xdir=${X11_SOCKET_DIR:-/tmp/.X11-unix}
  if [[ -n "$wayland" ]]; then
    [[ "$wayland" == /* ]] || wayland=${XDG_RUNTIME_DIR:-/nonexistent}/$wayland
    [[ -S "$wayland" ]] && return 0
  fi
  if [[ -n "$x" ]]; then
    if [[ "$x" =~ ^(unix)?:([0-9]+)(\.[0-9]+)?$ ]]; then
      [[ -S "$xdir/X${BASH_REMATCH[2]}" ]] && return 0
    else
      return 0  # a remote X server (ssh -X): only the game itself can tell
    fi
  fi
  if [[ -z "${WAYLAND_DISPLAY:-}" && -z "$x" ]]; then
    echo "slalom: no display: neither WAYLAND_DISPLAY (Wayland) nor DISPLAY (X11) is set; start it from a desktop session." >&2
  else
    echo "slalom: no display: no Wayland compositor or X server answers at WAYLAND_DISPLAY='${WAYLAND_DISPLAY:-}' DISPLAY='$x'; start it from a desktop session." >&2
  fi
  return 1
}
