#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The RUXAMO authors
# The same answers on every CPU: the core's and the window module's tests and
# the same-answers driver, cross-built for Debian's other architectures (static,
# run under qemu-user) and for WebAssembly (emscripten, run under node). The
# tests must pass and the driver's output on 100,000 generated cases must be
# byte for byte that of x86-64.
#   scripts/check-cross.sh [JOBS] [TARGET...]   (targets: aarch64 armhf i686
#                                                ppc64el s390x riscv64 wasm)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${1:-2}
shift || true
root=build/cross

# Debian architecture, compiler triple, qemu-user name.
cpus=(
  "aarch64 aarch64-linux-gnu aarch64"
  "armhf arm-linux-gnueabihf arm"
  "i686 i686-linux-gnu i386"
  "ppc64el powerpc64le-linux-gnu ppc64le"
  "s390x s390x-linux-gnu s390x"
  "riscv64 riscv64-linux-gnu riscv64"
)
wanted=("$@")
[ ${#wanted[@]} -gt 0 ] || wanted=(aarch64 armhf i686 ppc64el s390x riscv64 wasm)
is_wanted() { [[ " ${wanted[*]} " == *" $1 "* ]]; }

# Integer arithmetic only: the optimisation level changes no result.
common=(-DRUXAMO_NO_TOOLKIT=ON -DRUXAMO_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Release
        -DCMAKE_CXX_FLAGS_RELEASE=-O2)

echo "== the same-answers driver for x86-64"
cmake -S tests/same_answers/native -B "$root/native" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/native" -j "$jobs" >/dev/null
native=$PWD/$root/native/same_answers_driver
python3 tests/same_answers/generate.py >"$root/fields.bin"
"$native" <"$root/fields.bin" >"$root/x86-64.out"
# One line per case, and a few refusals that take two.
cases=$(grep -c -E '^[0-9]+ \| ' "$root/x86-64.out")

# check NAME BUILD_DIR SUFFIX EMULATOR...: the test programs, then the driver.
check() {
  local name=$1 build=$2 suffix=$3
  shift 3
  cmake --build "$build" -j "$jobs" --target core_tests platform_tests window_tests same_answers_driver \
    >"$build/build.log" 2>&1 || { tail -n 60 "$build/build.log"; echo "FAIL: build for $name"; exit 1; }
  for tests in core_tests platform_tests window_tests; do
    "$@" "$build/tests/$tests$suffix" --gtest_brief=1 >"$build/$tests.log" 2>&1 ||
      { cat "$build/$tests.log"; echo "FAIL: $tests on $name"; exit 1; }
    echo "$name: $tests: $(grep -o '[0-9]* tests\? from .* ran' "$build/$tests.log"), passed"
  done
  "$@" "$build/tests/same_answers/same_answers_driver$suffix" <"$root/fields.bin" >"$build/driver.out"
  if ! cmp "$root/x86-64.out" "$build/driver.out"; then
    echo "FAIL: the driver on $name differs from x86-64"
    exit 1
  fi
  echo "$name: same bytes as x86-64 on $cases cases ($(wc -c <"$build/driver.out") bytes)"
}

for cpu in "${cpus[@]}"; do
  read -r arch triple qemu <<<"$cpu"
  is_wanted "$arch" || continue
  echo "== $arch ($triple, under qemu-$qemu-static)"
  cmake -S . -B "$root/$arch" --toolchain cmake/linux-cross.cmake "${common[@]}" \
    -DRUXAMO_CROSS_TRIPLE="$triple" -DRUXAMO_CROSS_QEMU="$qemu" >/dev/null
  check "$arch" "$root/$arch" "" "qemu-$qemu-static"
done

if is_wanted wasm; then
  echo "== WebAssembly (emscripten, under node)"
  # Debian's emscripten needs Debian's node modules; node reads stdin and exits
  # with main's status only with the real file system and runtime exit.
  export NODE_PATH=/usr/share/nodejs
  emcmake cmake -S . -B "$root/wasm" "${common[@]}" -DCMAKE_CXX_FLAGS=-fexceptions \
    "-DCMAKE_EXE_LINKER_FLAGS=-fexceptions -sSINGLE_FILE=1 -sWASM_ASYNC_COMPILATION=0 -sEXIT_RUNTIME=1 -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1" \
    -Dgtest_disable_pthreads=ON >/dev/null
  check wasm "$root/wasm" .js node
fi
echo "== every target: the same answers"
