#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The RUXAMO authors
# Sets up a fresh Debian 12 or 13 machine, builds, and runs every test.
# Stops at the first failure with a non-zero status.
#   scripts/test.sh                 every stage, in order (the test command)
#   scripts/test.sh web cross       only those stages, in the order given
#   scripts/test.sh --list          the stages' names and what each does
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)

# name|what it checks|command; in the order a full run takes them.
stages=(
  "format|source format|git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror"
  "release|release build and tests|cmake --preset release >/dev/null && cmake --build --preset release -j $jobs && ctest --preset release -j $jobs"
  "package|desktop files, install layout and Debian package|bash scripts/check-package.sh build/release"
  "chroots|the Debian package built, tested, linted, installed and started in clean Debian 12 and 13 chroots|bash scripts/check-chroots.sh build/release/chroots"
  "valgrind|the program under valgrind|bash scripts/check-valgrind.sh build/release"
  "asan|AddressSanitizer + UndefinedBehaviorSanitizer build and tests|cmake --preset asan >/dev/null && cmake --build --preset asan -j $jobs && ctest --preset asan -j $jobs"
  "windows|the Windows build, its installer and zip, and its tests under Wine|bash scripts/check-windows.sh $jobs"
  "windows-trixie|the Windows program built by Debian 13's MinGW-w64 and tested under its Wine 10, in a clean chroot|bash scripts/check-windows-trixie.sh $jobs"
  "cross|the core and the window module on other CPUs and in WebAssembly: the same answers; the Qt window tests on armhf|bash scripts/check-cross.sh $jobs"
  "web|the browser build and the page in headless Chromium, Firefox ESR and WebKitGTK|bash scripts/check-web.sh $jobs"
  "fuzz|fuzzing the core (bounded)|bash scripts/fuzz.sh"
)

if [ "${1:-}" = --list ]; then
  for s in "${stages[@]}"; do IFS='|' read -r name what _ <<<"$s"; printf '%-15s %s\n' "$name" "$what"; done
  exit 0
fi

# The stages asked for, checked before anything is installed or built.
wanted=("$@")
for w in "${wanted[@]}"; do
  found=false
  for s in "${stages[@]}"; do [ "${s%%|*}" = "$w" ] && found=true; done
  $found || { echo "test.sh: no stage named '$w' (scripts/test.sh --list)" >&2; exit 2; }
done
if [ ${#wanted[@]} -eq 0 ]; then
  for s in "${stages[@]}"; do wanted+=("${s%%|*}"); done
fi

bash scripts/deps.sh

# The package and valgrind stages read the release build: brought up to date
# first when the release stage itself was not asked for.
needs_release() { case $1 in package|valgrind) return 0;; esac; return 1; }
release_built=false
for w in "${wanted[@]}"; do
  [ "$w" = release ] && release_built=true
  if needs_release "$w" && ! $release_built; then
    echo "== the release build, which $w reads"
    cmake --preset release >/dev/null
    cmake --build --preset release -j "$jobs"
    release_built=true
  fi
  for s in "${stages[@]}"; do
    IFS='|' read -r name what command <<<"$s"
    [ "$name" = "$w" ] || continue
    echo "== $what"
    started=$SECONDS
    bash -o pipefail -ec "$command"
    echo "-- $name: $((SECONDS - started)) s"
  done
done

if [ $# -eq 0 ]; then echo "== all tests passed"; else echo "== stages passed: ${wanted[*]}"; fi
