#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The RUXAMO authors
# Start-up benchmark under Wine: ruxamo.exe against the bare Win32 floor
# (floor_win32.cpp), by the method of run.sh: the Linux probe times each from
# exec to its window painted and settled, alternated over RUNS runs after one
# warm-up each, in one private Wine session whose server stays up throughout.
#   bench/startup/wine.sh [LINUX_BUILD] [WINDOWS_BUILD] [RUNS]
#   (defaults: build/release build/windows 15)
set -euo pipefail
cd "$(dirname "$0")/../.."
# shellcheck source=bench/startup/report.sh
. bench/startup/report.sh

if [ -z "${RUXAMO_WINE_SESSION:-}" ]; then
  exec bash tests/wine/wine.sh bash "$0" "$@"
fi

linux=${1:-build/release}
windows=${2:-build/windows}
runs=${3:-15}
probe=$linux/bench/startup/startup_probe
floor=$windows/bench/startup/ruxamo_floor.exe
program=$windows/ruxamo.exe
for f in "$probe" "$floor" "$program"; do
  [ -f "$f" ] || { echo "wine.sh: $f is missing: build $linux and $windows first" >&2; exit 2; }
done
[ "$runs" -ge 1 ] 2>/dev/null || { echo "wine.sh: RUNS must be a positive number" >&2; exit 2; }

tmp=$RUXAMO_WINE_SESSION/bench
mkdir -p "$tmp"
# The loader itself, not the wine script: the window's _NET_WM_PID is then the
# process the probe started.
loader=/usr/lib/wine/wine64

measure() { # name program
  "$probe" -t 60 "$loader" "$2" </dev/null 2>>"$tmp/$1.err" >>"$tmp/$1.txt" ||
    { echo "wine.sh: the probe failed on $2" >&2; cat "$tmp/$1.err" >&2; exit 1; }
}

"$probe" -t 60 "$loader" "$floor" </dev/null >/dev/null 2>&1 || true
"$probe" -t 60 "$loader" "$program" </dev/null >/dev/null 2>&1 || true
for _ in $(seq "$runs"); do
  measure floor "$floor"
  measure ruxamo "$program"
done

export LC_ALL=C
echo "start-up of $program against the Win32 floor under $(wine --version 2>/dev/null), $runs alternated runs each, Xvfb + openbox"
report_rows "$tmp" "paint_ms:exec to painted (ms)" "map_ms:exec to viewable (ms)" "settled_ms:exec to settled (ms)" \
           "cpu_ms:CPU time to settled (ms)" "rss_kib:VmRSS (KiB)"
echo "ruxamo.exe: $(stat -c %s "$program") bytes; floor: $(stat -c %s "$floor") bytes"
