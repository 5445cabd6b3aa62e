#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The RUXAMO authors
# Sets up a fresh Debian 12 or 13 machine, builds, and runs every test.
# Stops at the first failure with a non-zero status.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh

jobs=$(nproc)

echo "== source format"
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

echo "== release build and tests"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
ctest --preset release -j "$jobs"

echo "== desktop files, install layout and Debian package"
bash scripts/check-package.sh build/release

echo "== the Debian package built, tested, linted, installed and started in clean Debian 12 and 13 chroots"
bash scripts/check-chroots.sh build/release/chroots

echo "== the program under valgrind"
bash scripts/check-valgrind.sh build/release

echo "== AddressSanitizer + UndefinedBehaviorSanitizer build and tests"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"

echo "== the Windows build, its installer and zip, and its tests under Wine"
bash scripts/check-windows.sh "$jobs"

echo "== the Windows program built by Debian 13's MinGW-w64 and tested under its Wine 10, in a clean chroot"
bash scripts/check-windows-trixie.sh "$jobs"

echo "== the core and the window module on other CPUs and in WebAssembly: the same answers; the Qt window tests on armhf"
bash scripts/check-cross.sh "$jobs"

echo "== the browser build and the page in headless Chromium"
bash scripts/check-web.sh "$jobs"

echo "== fuzzing the core (bounded)"
bash scripts/fuzz.sh

echo "== all tests passed"
