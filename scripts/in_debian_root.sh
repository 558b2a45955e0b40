#!/usr/bin/env bash
# Usage: in_debian_root.sh ROOT_DIR [--bind DIR]... COMMAND [ARG...]
# Runs COMMAND inside the Debian root ROOT_DIR (as made by debian_root.sh) with what builds and
# tests need mounted: /proc, /sys, /dev (with /dev/shm and /dev/pts), the machine's /tmp (so
# that X servers in and out of the root share one set of display numbers), and each DIR at
# the same path as outside, so that paths mean the same on both sides. Every mount made here
# is undone on every way out. The command runs in the current folder where the root has it,
# with the root's own PATH.
set -euo pipefail

root="${1:?usage: in_debian_root.sh ROOT_DIR [--bind DIR]... COMMAND [ARG...]}"
shift
[[ -f "$root/.ready" ]] || { echo "in_debian_root.sh: $root is not a finished Debian root" >&2; exit 1; }
binds=()
while [[ "${1:-}" == --bind ]]; do
    binds+=("$(realpath "$2")")
    shift 2
done
(($# > 0)) || { echo "in_debian_root.sh: no command" >&2; exit 1; }

mounted=()
unmount_all() {
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount -R "${mounted[i]}" 2>/dev/null || umount -R -l "${mounted[i]}"
    done
    mounted=()
}
command_pid=
# A signal ends the command too, then the mounts go with the EXIT trap.
on_signal() {
    [[ -z "$command_pid" ]] || kill -TERM "$command_pid" 2>/dev/null || true
    exit "$1"
}
trap unmount_all EXIT
trap 'on_signal 130' INT
trap 'on_signal 143' TERM

# mount_at WHERE MOUNT-ARGS...: mounts inside the root and remembers it for undoing.
mount_at() {
    local where="$root$1"
    shift
    mkdir -p "$where"
    mount "$@" "$where"
    mounted+=("$where")
}

mount_at /proc -t proc proc
mount_at /sys --rbind /sys
mount --make-rslave "$root/sys"
mount_at /dev --rbind /dev
mount --make-rslave "$root/dev"
mount_at /tmp --bind /tmp
for dir in "${binds[@]}"; do
    mount_at "$dir" --bind "$dir"
done

inside="$PWD"
[[ -d "$root$inside" ]] || inside=/
# Not exec, and waited for in the background, so that the traps run on a signal too.
chroot "$root" /usr/bin/env PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin /bin/sh -c 'cd "$1" && shift && exec "$@"' sh "$inside" "$@" <&0 &
command_pid=$!
wait "$command_pid"
