#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The RUXAMO authors
# Builds the libFuzzer targets (clang, ASan + UBSan) and runs each for a bounded
# time from the seed corpus; any crash, sanitizer report or failed check fails.
# FUZZ_SECONDS sets the time per target (default 60).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-60}
build=build/fuzz
cmake -S fuzz -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)"

mkdir -p "$build/artifacts"
for target in read_amount format_amount calculate; do
  seeds=fuzz/corpus/${target%_amount}
  work=$(mktemp -d)
  echo "fuzzing $target for ${seconds}s"
  if ! "$build/${target}_fuzz" -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="$build/artifacts/${target}-" "$work" "$seeds" >"$build/$target.log" 2>&1; then
    tail -n 40 "$build/$target.log"
    echo "fuzz target $target found a failing input (see $build/artifacts/)"
    exit 1
  fi
  grep -E '^stat::number_of_executed_units' "$build/$target.log" || true
  rm -rf "$work"
done
echo "fuzzing: no findings"
