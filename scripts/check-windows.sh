#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The RUXAMO authors
# Every check of the Windows build, cross-built here and run under Wine:
#   scripts/check-windows.sh [JOBS]
# builds the windows preset, builds the program, installer, MSI and zip a second
# time in another folder and compares the bytes, then runs ctest in a private
# Wine session (tests/wine/wine.sh), and the window end to end in another
# (tests/win32/e2e.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${1:-2}
build=build/windows again=build/windows-again

# The installer's stub comes from NSIS: one with the fix for CVE-2023-37378
# (Debian 12's carries it from 3.08-3+deb12u1, Debian 13's from upstream).
nsis=$(dpkg-query -W -f '${Version}' nsis 2>/dev/null || true)
dpkg --compare-versions "$nsis" ge 3.08-3+deb12u1 ||
    { echo "FAIL: NSIS ${nsis:-missing} lacks the fix for CVE-2023-37378 (3.08-3+deb12u1 or later)"; exit 1; }

echo "== Windows build"
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs"

echo "== two builds, same bytes"
rm -rf "$again"
cmake --preset windows -B "$again" >/dev/null
cmake --build "$again" -j "$jobs" --target ruxamo_packages >/dev/null
for file in ruxamo.exe ruxamo-2.20-setup.exe ruxamo-2.20.msi ruxamo-2.20.zip res/win32/CMakeFiles/ruxamo_res_win32.dir/ruxamo.rc.res; do
  cmp "$build/$file" "$again/$file" || { echo "FAIL: $file differs between two builds"; exit 1; }
done
rm -rf "$again"
echo "ruxamo.exe: $(stat -c %s "$build/ruxamo.exe") bytes, the same in both builds"

echo "== Windows tests under Wine"
bash tests/wine/wine.sh ctest --preset windows -j "$jobs"

echo "== the Windows window end to end, under Wine"
bash tests/win32/e2e.sh "$build" "$build"
