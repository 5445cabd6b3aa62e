#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The RUXAMO authors
# The same answers on every CPU: the core's and the window module's tests and
# the same-answers driver, cross-built for Debian's other architectures (static,
# run under qemu-user) and for WebAssembly (emscripten, run under node). The
# tests must pass and the driver's output on 100,000 generated cases must be
# byte for byte that of x86-64. Then the Qt window's tests built for armhf
# against Debian's armhf Qt, and run there under qemu-user.
#   scripts/check-cross.sh [JOBS] [TARGET...]   (targets: aarch64 armhf i686
#                                                ppc64el s390x riscv64 wasm
#                                                armhf-qt)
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
[ ${#wanted[@]} -gt 0 ] || wanted=(aarch64 armhf i686 ppc64el s390x riscv64 wasm armhf-qt)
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
# The Qt window's tests on armhf, where Debian's Qt libraries carry no unwind
# tables: a fault of ours that reaches Qt's frames ends the tests there, as
# the program, at once. Against that release's armhf Qt, the build host's own
# release, so that its Qt tools and cross compiler match: a root that only
# holds the packages' files (nothing of them runs), downloaded through a
# private apt state, and read by qemu through -L. qemu-user without binfmt
# starts no child program, so the quit suite (each of its tests runs the
# program as a child) is left to the native builds of scripts/check-ports.sh.
if is_wanted armhf-qt; then
  echo "== the Qt window tests for armhf, against Debian's armhf Qt, under qemu-arm-static"
  qt_build=$root/armhf-qt
  sysroot=$PWD/$qt_build/root
  apt_dir=$PWD/$qt_build/apt
  rm -rf "$qt_build"
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial" "$sysroot"
  release=$(. /etc/os-release && echo "$VERSION_CODENAME")
  mirror=${RUXAMO_DEBIAN_MIRROR:-http://deb.debian.org/debian}
  security=${RUXAMO_DEBIAN_SECURITY_MIRROR:-http://deb.debian.org/debian-security}
  printf 'deb %s %s main\ndeb %s %s-updates main\ndeb %s %s-security main\n' \
    "$mirror" "$release" "$mirror" "$release" "$security" "$release" >"$apt_dir/sources.list"
  private_apt=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o Dir::Etc::SourceParts=/nonexistent
    -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir" -o "Dir::Cache::archives=$apt_dir/archives"
    -o Dir::State::status=/dev/null -o APT::Architecture=armhf -o APT::Architectures::=armhf
    -o APT::Install-Recommends=false -o Debug::NoLocking=1)
  qt_packages=(qt6-base-dev qt6-base-private-dev)
  { apt-get -q "${private_apt[@]}" update &&
    apt-get -q -y "${private_apt[@]}" install --download-only "${qt_packages[@]}"; } \
    >"$qt_build/apt.log" 2>&1 || { tail -n 30 "$qt_build/apt.log"; echo "FAIL: armhf Qt from $release"; exit 1; }
  # Merged /usr, as Debian's roots are: whichever of /lib and /usr/lib a
  # package names, its files land in one place.
  mkdir -p "$sysroot/usr/bin" "$sysroot/usr/sbin" "$sysroot/usr/lib"
  for d in bin sbin lib; do ln -s "usr/$d" "$sysroot/$d"; done
  find "$apt_dir/archives" -name '*.deb' -print0 | xargs -0 -n 8 -P "$jobs" sh -c '
    for deb; do dpkg-deb --fsys-tarfile "$deb" | tar -x --keep-directory-symlink -C "$0" \
      --exclude=./usr/share/doc --exclude=./usr/share/man --exclude=./usr/share/locale; done' "$sysroot"
  echo "armhf-qt: $(find "$apt_dir/archives" -name '*.deb' | wc -l) packages of $release, Qt $(basename "$apt_dir"/archives/qt6-base-dev_*_armhf.deb | cut -d_ -f2) (the build host's tools: $(dpkg-query -W -f='${Version}' qt6-base-dev))"
  cmake -S . -B "$qt_build/build" --toolchain cmake/linux-cross.cmake -DRUXAMO_BUILD_BENCH=OFF \
    -DRUXAMO_CROSS_TRIPLE=arm-linux-gnueabihf -DRUXAMO_CROSS_QEMU=arm -DRUXAMO_CROSS_SYSROOT="$sysroot" \
    >"$qt_build/configure.log" 2>&1 || { tail -n 40 "$qt_build/configure.log"; echo "FAIL: configure for armhf-qt"; exit 1; }
  cmake --build "$qt_build/build" -j "$jobs" --target ui_tests >"$qt_build/build.log" 2>&1 ||
    { tail -n 60 "$qt_build/build.log"; echo "FAIL: build for armhf-qt"; exit 1; }
  ctest --test-dir "$qt_build/build" -j "$jobs" --output-on-failure \
    -R '^ui\.(platform|accessibility|window(\.[a-z]+)?)$' >"$qt_build/ctest.log" 2>&1 ||
    { cat "$qt_build/ctest.log"; echo "FAIL: the Qt window tests on armhf"; exit 1; }
  echo "armhf-qt: $(grep -E '^[0-9]+% tests passed' "$qt_build/ctest.log")"
fi
echo "== every target: the same answers"
