# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The RUXAMO authors
# Sourced by the scripts that build in chroots of their own:
#   release_root ROOT   ends what still runs in ROOT (only the sourcing script
#                       starts anything there), then unmounts its dev/shm,
#                       dev/pts and proc, innermost first
#   remove_root ROOT    release_root, then removes ROOT, never across a mount
#                       still there

release_root() {
  local root=$1 pid m
  # -ef, not readlink: no process started for each of the machine's.
  for pid in /proc/[0-9]*; do
    [ "$pid/root" -ef "$root" ] && kill -9 "${pid#/proc/}" 2>/dev/null
  done
  for m in dev/shm dev/pts proc; do
    mountpoint -q "$root/$m" && { umount "$root/$m" || umount -l "$root/$m"; }
  done
  return 0
}

remove_root() {
  release_root "$1"
  if ! grep -q " $1/" /proc/mounts; then rm -rf --one-file-system "$1"; fi
}
