#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The RUXAMO authors
# compare.sh PYTHON generate.py LINUX_DRIVER EMULATOR... TARGET_DRIVER DIR
# Fails when the two drivers' outputs differ by a byte, and shows where. The
# target's driver runs under the emulator (Wine, qemu-user, node), which may be
# a command with arguments.
set -euo pipefail
python=$1 generate=$2 linux=$3
shift 3
emulator=("${@:1:$#-2}")
target=${*:$#-1:1} dir=${*:$#:1}
mkdir -p "$dir"
"$python" "$generate" >"$dir/fields.bin"
"$linux" <"$dir/fields.bin" >"$dir/linux.out"
"${emulator[@]}" "$target" <"$dir/fields.bin" >"$dir/target.out"
if ! cmp -s "$dir/linux.out" "$dir/target.out"; then
  where=$(LC_ALL=C cmp "$dir/linux.out" "$dir/target.out" || true)
  echo "$where"
  line=${where##* line }
  if [[ $line =~ ^[0-9]+$ ]]; then
    echo "Linux on x86-64:"
    sed -n "${line}p" "$dir/linux.out"
    echo "Target (${emulator[*]}):"
    sed -n "${line}p" "$dir/target.out"
  fi
  exit 1
fi
echo "same bytes: $(wc -l <"$dir/linux.out") cases, $(wc -c <"$dir/linux.out") bytes of output from $(wc -c <"$dir/fields.bin") of input"
