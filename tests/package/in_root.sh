#!/usr/bin/env bash
# Runs a command in an unpacked Debian root, in a mount namespace of its own
# with /dev, /proc, the host's X sockets and a shared apt package cache
# mounted in: the mounts vanish with the command, whatever happens.
# usage: in_root.sh ROOT APT_CACHE [VAR=VALUE...] COMMAND [ARG...]
set -euo pipefail
root=$1 cache=$2
shift 2
exec unshare --mount --propagation private --fork sh -c '
  root=$1 cache=$2; shift 2
  mount --rbind /dev "$root/dev" && mount -t proc proc "$root/proc" &&
    mount --bind "$cache" "$root/var/cache/apt/archives" &&
    mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix" &&
    exec chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin "$@"' \
  sh "$root" "$cache" "$@"
