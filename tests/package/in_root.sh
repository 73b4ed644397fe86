#!/usr/bin/env bash
# Runs a command in an unpacked Debian root, in a mount namespace of its own
# with /dev, /proc, the host's X sockets, a shared apt package cache and,
# when IN_ROOT_WAYLAND names a host directory, that directory (a Wayland
# compositor's runtime directory) as /tmp/wayland-runtime mounted in: the
# mounts vanish with the command, whatever happens.
# usage: [IN_ROOT_WAYLAND=DIR] in_root.sh ROOT APT_CACHE [VAR=VALUE...] COMMAND [ARG...]
set -euo pipefail
root=$1 cache=$2
shift 2
exec unshare --mount --propagation private --fork sh -c '
  root=$1 cache=$2 wayland=$3; shift 3
  mount --rbind /dev "$root/dev" && mount -t proc proc "$root/proc" &&
    mount --bind "$cache" "$root/var/cache/apt/archives" &&
    mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix" &&
    { [ -z "$wayland" ] || { mkdir -p "$root/tmp/wayland-runtime" &&
      mount --bind "$wayland" "$root/tmp/wayland-runtime"; }; } &&
    exec chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin "$@"' \
  sh "$root" "$cache" "${IN_ROOT_WAYLAND:-}" "$@"
