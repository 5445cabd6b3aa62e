#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The RUXAMO authors
# Builds the libFuzzer targets (clang, ASan + UBSan) and runs each for a bounded
# time from the seed corpus; any crash, sanitizer report or failed check fails.
# FUZZ_SECONDS sets the time per target (default 60). The targets run side by
# side, as many at once as there are cores: each has a core of its own for
# its time.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-60}
build=build/fuzz
cmake -S fuzz -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)"

# fuzz_one TARGET: its log in $build/TARGET.log, its exit status in $build/TARGET.status.
fuzz_one() {
  local target=$1 work status=0
  work=$(mktemp -d)
  "$build/${target}_fuzz" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/${target}-" "$work" "fuzz/corpus/${target%_amount}" \
    >"$build/$target.log" 2>&1 || status=$?
  rm -rf "$work"
  echo "$status" >"$build/$target.status"
}

mkdir -p "$build/artifacts"
targets=(read_amount format_amount calculate)
for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do wait -n || true; done
  echo "fuzzing $target for ${seconds}s"
  rm -f "$build/$target.status"
  fuzz_one "$target" &
done
wait

failed=0
for target in "${targets[@]}"; do
  if [ "$(cat "$build/$target.status" 2>/dev/null)" != 0 ]; then
    tail -n 40 "$build/$target.log"
    echo "fuzz target $target found a failing input (see $build/artifacts/)"
    failed=1
  else
    echo "$target: $(grep -E '^stat::number_of_executed_units' "$build/$target.log" || true)"
  fi
done
[ "$failed" = 0 ] || exit 1
echo "fuzzing: no findings"
