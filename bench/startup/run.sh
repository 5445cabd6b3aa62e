#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The RUXAMO authors
# Start-up benchmark: RUXAMO against the floor program, under a private Xvfb
# with openbox, alternating the two over RUNS runs (after one warm-up each).
#   bench/startup/run.sh [BUILD_DIR] [RUNS]     (defaults: build/release 15)
# Prints min/median/max of the times from exec to the window viewable, first
# painted and settled, the CPU time used by then, VmRSS, PSS and anonymous
# memory, and the ratio of the medians to the floor's (see probe.cpp).
set -euo pipefail
cd "$(dirname "$0")/../.."
# shellcheck source=bench/startup/report.sh
. bench/startup/report.sh

build=${1:-build/release}
runs=${2:-15}
probe=$build/bench/startup/startup_probe
floor=$build/bench/startup/ruxamo_floor
program=$build/ruxamo
for f in "$probe" "$floor" "$program"; do
  [ -x "$f" ] || { echo "run.sh: $f is missing: build $build first (RUXAMO_BUILD_BENCH=ON)" >&2; exit 2; }
done
[ "$runs" -ge 1 ] 2>/dev/null || { echo "run.sh: RUNS must be a positive number" >&2; exit 2; }

. scripts/xsession.sh
tmp=$(mktemp -d)
trap 'stop_x_session; rm -rf "$tmp"' EXIT
start_x_session "$tmp"

measure() { # name binary
  "$probe" -t 60 "$2" 2>>"$tmp/$1.err" >>"$tmp/$1.txt" ||
    { echo "run.sh: the probe failed on $2" >&2; cat "$tmp/$1.err" >&2; exit 1; }
}

# One warm-up each (page cache, font cache), then alternated runs.
"$probe" -t 60 "$floor" >/dev/null 2>&1 || true
"$probe" -t 60 "$program" >/dev/null 2>&1 || true
for _ in $(seq "$runs"); do
  measure floor "$floor"
  measure ruxamo "$program"
done

echo "start-up of $program against the floor, $runs alternated runs each, under Xvfb + openbox"
report_rows "$tmp" "paint_ms:exec to painted (ms)" "map_ms:exec to viewable (ms)" "settled_ms:exec to settled (ms)" \
           "cpu_ms:CPU time to settled (ms)" \
           "rss_kib:VmRSS (KiB)" "pss_kib:PSS (KiB)" "anon_kib:Anonymous (KiB)"
# PSS splits shared pages among their users: other Qt programs lower both figures.
others=$(grep -l 'libQt6Core' /proc/[0-9]*/maps 2>/dev/null | wc -l) || true
[ "${others:-0}" -eq 0 ] ||
  echo "note: $others other process(es) map Qt 6 now; PSS is lowered by their sharing, the ratio less so"
if [ -s "$tmp/ruxamo.err" ] || [ -s "$tmp/floor.err" ]; then
  echo "standard error of the runs:"
  sort "$tmp"/*.err | uniq -c | head -20
fi
