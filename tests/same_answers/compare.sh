#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The RUXAMO authors
# compare.sh PYTHON generate.py LINUX_DRIVER EMULATOR WINDOWS_DRIVER DIR
# Fails when the two drivers' outputs differ by a byte, and shows where.
set -euo pipefail
python=$1 generate=$2 linux=$3 emulator=$4 windows=$5 dir=$6
mkdir -p "$dir"
"$python" "$generate" >"$dir/fields.bin"
"$linux" <"$dir/fields.bin" >"$dir/linux.out"
"$emulator" "$windows" <"$dir/fields.bin" >"$dir/windows.out"
if ! cmp -s "$dir/linux.out" "$dir/windows.out"; then
  where=$(LC_ALL=C cmp "$dir/linux.out" "$dir/windows.out" || true)
  echo "$where"
  line=${where##* line }
  echo "Linux:"
  sed -n "${line}p" "$dir/linux.out"
  echo "Windows:"
  sed -n "${line}p" "$dir/windows.out"
  exit 1
fi
echo "same bytes: $(wc -c <"$dir/linux.out") of output from $(wc -c <"$dir/fields.bin") of input"
